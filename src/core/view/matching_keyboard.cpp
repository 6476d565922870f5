/*
 * Holds the keyboard's highlight and mark as lb indexes, 0 meaning none. move orders each column's
 * shown items by their top edge. Up and Down step within the column, and Left and Right jump to
 * the item of the other column nearest in height. choose works in two steps: the first press marks
 * an item, and a press on an item of the other list returns the pair as (left, right) and clears
 * the mark.
 */
#include "core/view/matching_keyboard.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx::view {

namespace {

// The shown items of a list from top to bottom.
std::vector<int> shownItems(const MatchingItems& lb, bool leftList) {
    std::vector<int> items;
    const int first = leftList ? firstLeftItem : firstRightItem;
    const int last = leftList ? lastLeftItem : lastRightItem;
    for (int n = first; n <= last; ++n) {
        if (lb.at(static_cast<std::size_t>(n)).visible)
            items.push_back(n);
    }
    // Sorting by top is needed because the layout stacks items in rotated order, so index order is
    // not screen order.
    std::sort(items.begin(), items.end(), [&lb](int a, int b) {
        return lb.at(static_cast<std::size_t>(a)).lb.top <
               lb.at(static_cast<std::size_t>(b)).lb.top;
    });
    return items;
}

int nearestByHeight(const MatchingItems& lb, const std::vector<int>& items, double middle) {
    int best = 0;
    double bestDistance = 0;
    for (int n : items) {
        const double distance = std::abs(lb.at(static_cast<std::size_t>(n)).lb.middle() - middle);
        // Only a strictly smaller distance replaces the best, so on a tie the upper item wins.
        if (best == 0 || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return best;
}

int stepWithin(const std::vector<int>& items, int current, int step) {
    const auto at = std::find(items.begin(), items.end(), current);
    // A highlighted item that is no longer shown leaves the highlight where it is.
    if (at == items.end())
        return current;
    const auto index = static_cast<int>(at - items.begin()) + step;
    // There is no wrapping: at either end of the column the highlight stays.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return current;
    return items[static_cast<std::size_t>(index)];
}

} // namespace

bool MatchingKeyboard::move(int key, const MatchingItems& lb) {
    if (key != keys::Up && key != keys::Down && key != keys::Left && key != keys::Right)
        return false;
    const std::vector<int> left = shownItems(lb, true);
    const std::vector<int> right = shownItems(lb, false);
    // The first arrow of any kind only places the highlight on the top left item, or on the top
    // right one when the left column is empty.
    if (highlighted_ == 0) {
        highlighted_ = !left.empty() ? left.front() : (!right.empty() ? right.front() : 0);
        return true;
    }
    const bool inLeft = isLeftItem(highlighted_);
    const double middle = lb.at(static_cast<std::size_t>(highlighted_)).lb.middle();
    int next = highlighted_;
    // Left within the left column, or Right within the right column, leaves next unchanged.
    if (key == keys::Up || key == keys::Down)
        next = stepWithin(inLeft ? left : right, highlighted_, key == keys::Up ? -1 : 1);
    else if (key == keys::Left && !inLeft)
        next = nearestByHeight(lb, left, middle);
    else if (key == keys::Right && inLeft)
        next = nearestByHeight(lb, right, middle);
    // nearestByHeight gives 0 when the other column shows nothing, and the highlight then stays.
    if (next != 0)
        highlighted_ = next;
    return true;
}

std::optional<std::pair<int, int>> MatchingKeyboard::choose() {
    if (highlighted_ == 0)
        return std::nullopt;
    // Choosing the marked item again unmarks it.
    if (selected_ == highlighted_) {
        selected_ = 0;
        return std::nullopt;
    }
    // A second item of the same list takes the mark over instead of forming a pair.
    if (selected_ == 0 || isLeftItem(selected_) == isLeftItem(highlighted_)) {
        selected_ = highlighted_;
        return std::nullopt;
    }
    // The pair is put in order so the left item comes first, whichever item was marked first.
    const int left = isLeftItem(selected_) ? selected_ : highlighted_;
    const int right = isLeftItem(selected_) ? highlighted_ : selected_;
    selected_ = 0;
    return std::pair{left, right};
}

void MatchingKeyboard::clear() {
    highlighted_ = 0;
    selected_ = 0;
}

} // namespace kx::view
