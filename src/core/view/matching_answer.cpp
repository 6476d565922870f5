/*
 * Turns the shown lines into the answer. Each counting slot's ends are matched by height to a left
 * and a right item. Their texts are appended to the protocol string, and a two-digit pair is added
 * to given through scoring::addPair.
 */
#include "core/view/matching_answer.h"

#include "core/scoring/matching_score.h"

#include <cmath>

namespace kx::view {

namespace {

// The last shown item of the range whose middle lies within 3 twips of y.
int itemAtHeight(const MatchingItems& lb, int first, int last, int y) {
    int found = 0;
    for (int i = first; i <= last; ++i) {
        const MatchingItem& item = lb.at(static_cast<std::size_t>(i));
        // Snapped ends lie at rounded middles, so they fall well inside the 3-twip window; when
        // several items match, the later index wins.
        if (item.visible && std::abs(y - item.lb.middle()) < 3)
            found = i;
    }
    return found;
}

bool counts(const MatchingLines& lines, int index, bool Trenag) {
    const MatchingLine& line = lines.line(index);
    if (!line.visible)
        return false;
    if (Trenag && line.colour == reviewRed)
        return false;
    // While drawing, slot nLine is the unfinished line following the pointer.
    return !(lines.drawing() && index == lines.nLine());
}

} // namespace

GivenPairs readGivenPairs(const MatchingLines& lines, const MatchingItems& lb, bool Trenag) {
    GivenPairs result;
    // All ten slots are examined, not only 0..nLine, so a shown line in a slot past nLine still
    // counts.
    for (int index = 0; index < lineCount; ++index) {
        if (!counts(lines, index, Trenag))
            continue;
        const MatchingLine& line = lines.line(index);
        const int left = itemAtHeight(lb, firstLeftItem, lastLeftItem, line.start.y);
        const int right = itemAtHeight(lb, firstRightItem, lastRightItem, line.end.y);
        if (left == 0 || right == 0)
            continue;
        if (!result.constr_ovt.isEmpty())
            result.constr_ovt += QStringLiteral(", ");
        result.constr_ovt += lb.at(static_cast<std::size_t>(left)).text() + QStringLiteral(" - ") +
                             lb.at(static_cast<std::size_t>(right)).text();
        // The right index is shifted to 1..9, so both parts are one digit; lb(3) joined to lb(8)
        // gives "32".
        const QString pair = QString::number(left) + QString::number(right - lastLeftItem);
        result.given = scoring::addPair(result.given, pair);
    }
    return result;
}

} // namespace kx::view
