#pragma once
// Turning the lines of the matching window into the given pairs and the
// pair text of the protocol.
#include "core/view/matching_layout.h"
#include "core/view/matching_lines.h"

#include <QString>

namespace kx::view {

struct GivenPairs {
    QString given;      // "13;21"
    QString constr_ovt; // "Left text - right text, ..."
};

// Every shown line counts except the wrong pairs of the review (red, in a
// training test) and a line still being drawn. A line whose ends do not
// both lie at an item's middle names no pair and is left out.
GivenPairs readGivenPairs(const MatchingLines& lines, const MatchingItems& lb, bool Trenag);

} // namespace kx::view
