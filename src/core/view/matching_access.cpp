/*
 * Builds the texts a screen reader is given for the matching window. An item is named by its shown
 * picture's title, or else by its trimmed text. A kept line is named by searching each column for
 * the shown item whose anchor point equals the line's end exactly, so only lines snapped by
 * MatchingLines find their items. The focus text joins the keyboard's highlighted and marked
 * items.
 */
#include "core/view/matching_access.h"

#include "core/view/accessible_texts.h"

namespace kx::view {
namespace {

const MatchingItem& itemAt(const MatchingItems& lb, int n) {
    return lb.at(static_cast<std::size_t>(n));
}

// The shown item of the range whose anchor the point is, or 0.
int itemAnchoredAt(const MatchingItems& lb, int first, int last, TwipPoint p,
                   TwipPoint (*anchor)(const MatchingItems&, int)) {
    // The first match wins; 0 can mean none because lb(0) is the question and lies outside both
    // item ranges.
    for (int n = first; n <= last; ++n)
        if (itemAt(lb, n).visible && anchor(lb, n) == p)
            return n;
    return 0;
}

} // namespace

QString matchingItemName(const MatchingItem& item) {
    if (item.pictureVisible && !item.picturePath.isEmpty())
        return pictureTitle(item.picturePath);
    return item.text().trimmed();
}

QStringList matchingLineNames(const MatchingLines& lines, const MatchingItems& lb) {
    QStringList names;
    // The bound is inclusive: nLine is the last slot in use, so with nLine at -1 the list stays
    // empty.
    for (int i = 0; i <= lines.nLine(); ++i) {
        const MatchingLine& line = lines.line(i);
        // While drawing, the slot at nLine is the line still following the pointer.
        if (!line.visible || (lines.drawing() && i == lines.nLine()))
            continue;
        // Points are compared exactly, which works because kept lines end at the same rounded
        // anchors these functions compute.
        const int left = itemAnchoredAt(lb, firstLeftItem, lastLeftItem, line.start, leftAnchor);
        const int right = itemAnchoredAt(lb, firstRightItem, lastRightItem, line.end, rightAnchor);
        if (left == 0 || right == 0)
            continue;
        names.append(QStringLiteral("линия: ") + matchingItemName(itemAt(lb, left)) +
                     QStringLiteral(" — ") + matchingItemName(itemAt(lb, right)));
    }
    return names;
}

QString matchingLinesText(const MatchingLines& lines, const MatchingItems& lb) {
    const QStringList names = matchingLineNames(lines, lb);
    // Two lines give "линия: A — B" and "линия: C — D" on two lines of text.
    return names.isEmpty() ? QStringLiteral("линий нет") : names.join(u'\n');
}

QString matchingFocusName(const MatchingKeyboard& keyboard, const MatchingItems& lb) {
    QString name;
    if (keyboard.highlighted() != 0)
        name = QStringLiteral("пункт: ") + matchingItemName(itemAt(lb, keyboard.highlighted()));
    // A mark on the highlighted item itself is not repeated; with no highlight the text starts at
    // "отмечен:" and has no separator.
    if (keyboard.selected() != 0 && keyboard.selected() != keyboard.highlighted()) {
        if (!name.isEmpty())
            name += QStringLiteral("; ");
        name += QStringLiteral("отмечен: ") + matchingItemName(itemAt(lb, keyboard.selected()));
    }
    return name;
}

} // namespace kx::view
