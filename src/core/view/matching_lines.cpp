/*
 * Keeps the ten line slots. nLine_ is the last slot in use, or -1 for none, and iDraw_ is 0 before
 * any line, 1 while drawing and 2 once a line ends. The mouse calls start, follow and finish in
 * that order, and the keyboard adds a finished line with addBetween. The review writes slots
 * directly through showInSlot, setColour and setLastInUse. Kept lines end exactly at the anchor
 * points, so findBetween and the screen-reader text can compare ends by equality.
 */
#include "core/view/matching_lines.h"

#include "core/text/numbers.h"

#include <utility>

namespace kx::view {

namespace {

int roundedMiddle(const MatchingItem& item) {
    // Anchors and snapping share this rounding, so a snapped end equals the anchor of its item.
    return static_cast<int>(text::roundHalfEven(item.lb.middle()));
}

const MatchingItem& itemAt(const MatchingItems& lb, int n) {
    return lb.at(static_cast<std::size_t>(n));
}

// Counts a hit and snaps y to the middle of the one shown item of the range
// whose label holds it strictly.
int snapToItem(const MatchingItems& lb, int first, int last, int& y) {
    int hits = 0;
    for (int i = first; i <= last; ++i) {
        const MatchingItem& item = itemAt(lb, i);
        // The test is strict, so a point on a label's border hits nothing; overlapping labels give
        // two hits and the line is then rejected.
        if (item.visible && item.lb.top < y && y < item.lb.bottom()) {
            ++hits;
            y = roundedMiddle(item);
        }
    }
    return hits;
}

} // namespace

TwipPoint leftAnchor(const MatchingItems& lb, int n) {
    return {itemAt(lb, firstLeftItem).lb.right(), roundedMiddle(itemAt(lb, n))};
}

TwipPoint rightAnchor(const MatchingItems& lb, int n) {
    return {itemAt(lb, firstRightItem).lb.left, roundedMiddle(itemAt(lb, n))};
}

MatchingLines::MatchingLines() {
    for (int i = 0; i < lineCount; ++i)
        slot(i).colour = designLineColours.at(static_cast<std::size_t>(i));
}

bool MatchingLines::start(TwipPoint p) {
    // nLine_ at 9 means all ten slots are in use.
    if (nLine_ == lineCount - 1 || drawing())
        return false;
    ++nLine_;
    MatchingLine& line = slot(nLine_);
    // A slot re-used after the review keeps no review colour: a red line
    // would otherwise be left out of the answer.
    line = {true, p, p, designLineColours.at(static_cast<std::size_t>(nLine_))};
    iDraw_ = 1;
    return true;
}

void MatchingLines::follow(TwipPoint p) {
    if (drawing())
        slot(nLine_).end = p;
}

bool MatchingLines::finish(TwipPoint p, const MatchingItems& lb) {
    if (!drawing())
        return false;
    iDraw_ = 2;
    MatchingLine& line = slot(nLine_);
    TwipPoint from = line.start;
    TwipPoint to = p;
    // A line drawn right to left is swapped so that start is the left end.
    if (to.x < from.x)
        std::swap(from, to);

    // The column edges always come from lb(1) and lb(7), whatever they show.
    const Rect& left = itemAt(lb, firstLeftItem).lb;
    const Rect& right = itemAt(lb, firstRightItem).lb;
    int hits = 0;
    // With lb(1) at left 120 and width 4000, from.x must lie in (-3880, 4520) and is set to 4120.
    if (left.left - left.width < from.x && from.x < left.right() + 400) {
        hits = 1;
        from.x = left.right();
    }
    // With lb(7) at left 6600 and width 4005, to.x must lie in (6200, 10605) and is set to 6600.
    if (right.left - 400 < to.x && to.x < right.right()) {
        ++hits;
        to.x = right.left;
    }
    hits += snapToItem(lb, firstLeftItem, lastLeftItem, from.y);
    hits += snapToItem(lb, firstRightItem, lastRightItem, to.y);

    // Four hits means both x tests passed and exactly one item was hit in each column.
    if (hits != 4) {
        line.visible = false;
        // The rejected slot is given back, and the next start reuses it.
        --nLine_;
        return false;
    }
    line.start = from;
    line.end = to;
    return true;
}

bool MatchingLines::addBetween(int left, int right, const MatchingItems& lb) {
    if (!start(leftAnchor(lb, left)))
        return false;
    slot(nLine_).end = rightAnchor(lb, right);
    // iDraw_ goes straight to 2, so the line is never left in the drawing state and needs no
    // finish.
    iDraw_ = 2;
    return true;
}

int MatchingLines::findBetween(int left, int right, const MatchingItems& lb) const {
    const TwipPoint from = leftAnchor(lb, left);
    const TwipPoint to = rightAnchor(lb, right);
    for (int i = 0; i <= nLine_; ++i) {
        const MatchingLine& candidate = line(i);
        if (candidate.visible && candidate.start == from && candidate.end == to)
            return i;
    }
    return -1;
}

void MatchingLines::remove(int index) {
    // Removal is refused while drawing, since the slot at nLine is the line following the pointer.
    if (index < 0 || index > nLine_ || drawing())
        return;
    // Shifting keeps slots 0..nLine in use with no gap; each moved line keeps its colour.
    for (int i = index; i < nLine_; ++i)
        slot(i) = line(i + 1);
    slot(nLine_).visible = false;
    --nLine_;
}

void MatchingLines::removeLast() {
    remove(nLine_);
}

void MatchingLines::removeAll() {
    for (MatchingLine& line : Line1)
        line.visible = false;
    // The drawing state is reset as well, so an unfinished line is dropped.
    nLine_ = -1;
    iDraw_ = 0;
}

void MatchingLines::showInSlot(int index, TwipPoint from, TwipPoint to, LineColour colour) {
    slot(index) = {true, from, to, colour};
}

void MatchingLines::setColour(int index, LineColour colour) {
    slot(index).colour = colour;
}

} // namespace kx::view
