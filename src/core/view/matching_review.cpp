/*
 * Draws the review lines. The right pairs of sSoot4 are drawn in the first design colour, each in
 * the slot of its position in the list. Those also found in sSoot5 turn blue, and the other given
 * pairs are drawn red in the slots after one empty slot. A pair is two digits: a left item 1..6
 * and a right item 1..9, the latter mapped to lb(7..15).
 */
#include "core/view/matching_review.h"

#include <QStringList>
#include <algorithm>

namespace kx::view {

namespace {

constexpr int maxReviewPairs = lineCount;

QStringList pairsOf(const QString& pairs) {
    return pairs.isEmpty() ? QStringList() : pairs.split(u';');
}

// A pair is drawn only between two items that are shown; any other pair is
// skipped like a pair that is not numeric.
std::optional<std::pair<TwipPoint, TwipPoint>> endsOfPair(const QString& pair,
                                                          const MatchingItems& lb) {
    const auto items = itemsOfPair(pair);
    if (!items)
        return std::nullopt;
    const auto [left, right] = *items;
    if (!lb.at(static_cast<std::size_t>(left)).visible ||
        !lb.at(static_cast<std::size_t>(right)).visible)
        return std::nullopt;
    return std::pair{leftAnchor(lb, left), rightAnchor(lb, right)};
}

} // namespace

std::optional<std::pair<int, int>> itemsOfPair(const QString& pair) {
    const QString trimmed = pair.trimmed();
    // Exactly two characters must remain after trimming, so "13" passes and "1 3" does not.
    if (trimmed.size() != 2)
        return std::nullopt;
    const int left = trimmed[0].digitValue();
    const int right = trimmed[1].digitValue();
    // digitValue gives -1 for a non-digit, which the lower bound rejects.
    if (left < 1 || left > lastLeftItem || right < 1 || right > lastRightItem - lastLeftItem)
        return std::nullopt;
    // Example: "32" gives lb(3) and lb(8).
    return std::pair{left, right + lastLeftItem};
}

void drawReview(MatchingLines& lines, const MatchingItems& lb, const QString& sSoot4,
                const QString& sSoot5) {
    const QStringList rightPairs = pairsOf(sSoot4);
    // At most ten right pairs are looked at, one per slot.
    const int examined = std::min(static_cast<int>(rightPairs.size()), maxReviewPairs);
    for (int j = 0; j < examined; ++j) {
        if (const auto ends = endsOfPair(rightPairs[j], lb)) {
            // nLine grows once per drawn pair, while the slot is the pair's position, so a skipped
            // pair leaves its slot unused.
            lines.setLastInUse(lines.nLine() + 1);
            lines.showInSlot(j, ends->first, ends->second, designLineColours[0]);
        }
    }
    if (sSoot5.isEmpty())
        return;

    for (int j = 0; j < examined; ++j) {
        // The test is a text search in the whole sSoot5 string.
        if (sSoot5.contains(rightPairs[j]))
            lines.setColour(j, reviewBlue);
    }
    // One slot stays empty between the right pairs and the wrong ones.
    int slot = examined;
    // At most ten given pairs are looked at.
    const QStringList givenPairs = pairsOf(sSoot5).mid(0, maxReviewPairs);
    for (const QString& pair : givenPairs) {
        // Example: with three right pairs the first red line goes in slot 4 and slot 3 stays
        // empty; no red line is placed past slot 9.
        if (sSoot4.contains(pair) || slot >= lineCount - 1)
            continue;
        if (const auto ends = endsOfPair(pair, lb)) {
            ++slot;
            lines.showInSlot(slot, ends->first, ends->second, reviewRed);
        }
    }
}

} // namespace kx::view
