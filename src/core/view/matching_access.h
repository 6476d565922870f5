#pragma once
// What a screen reader is told about the matching window: each item by its
// text, the lines drawn ("линия: Франция — Париж") and the item the
// keyboard's highlight is on.
#include "core/view/matching_keyboard.h"
#include "core/view/matching_layout.h"
#include "core/view/matching_lines.h"

#include <QString>
#include <QStringList>

namespace kx::view {

// The item's text, or the title of its picture file when it shows one.
QString matchingItemName(const MatchingItem& item);
// One entry for each kept line joining a left and a right item, in the
// order drawn; a line still being drawn or joining nothing is left out.
QStringList matchingLineNames(const MatchingLines& lines, const MatchingItems& lb);
// The lines one a line, or "линий нет" when none is drawn yet.
QString matchingLinesText(const MatchingLines& lines, const MatchingItems& lb);
// The highlighted item and the marked one, for the window's drawing area.
QString matchingFocusName(const MatchingKeyboard& keyboard, const MatchingItems& lb);

} // namespace kx::view
