#pragma once
// The review pass of a training test opens the matching window with the
// right pairs drawn in black, those also given before in blue, and the wrong
// pairs given before in red after one empty slot.
#include "core/view/matching_layout.h"
#include "core/view/matching_lines.h"

#include <QString>
#include <optional>
#include <utility>

namespace kx::view {

// The left and right item (lb index) a pair names, when both are digits of
// items in range: "13" -> (1, 9).
std::optional<std::pair<int, int>> itemsOfPair(const QString& pair);

void drawReview(MatchingLines& lines, const MatchingItems& lb, const QString& sSoot4,
                const QString& sSoot5);

} // namespace kx::view
