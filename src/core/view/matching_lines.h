#pragma once
// The ten lines Line1(0..9) of the matching window and the rules for drawing
// them with the mouse: a line is kept only when it joins the right edge of the
// left column, at the middle of a left item, to the left edge of the right
// column, at the middle of a right item.
#include "core/view/matching_geometry.h"
#include "core/view/matching_layout.h"

#include <array>

namespace kx::view {

struct MatchingLine {
    bool visible = false;
    TwipPoint start; // X1, Y1: the left end once the line is kept
    TwipPoint end;   // X2, Y2
    LineColour colour;
    bool operator==(const MatchingLine&) const = default;
};

// Where a kept line meets an item: the column's edge, the item's middle.
TwipPoint leftAnchor(const MatchingItems& lb, int n);
TwipPoint rightAnchor(const MatchingItems& lb, int n);

class MatchingLines {
public:
    MatchingLines();

    const MatchingLine& line(int index) const { return Line1.at(static_cast<std::size_t>(index)); }
    int nLine() const { return nLine_; }
    int iDraw() const { return iDraw_; }
    bool drawing() const { return iDraw_ == 1; }

    // Mouse-down: starts a line at p. Refused while ten lines are in use and
    // while another line is still being drawn.
    bool start(TwipPoint p);
    // Mouse-move: the line being drawn follows the pointer.
    void follow(TwipPoint p);
    // Mouse-up: the line is stored left to right and snapped to the items it
    // joins, or removed when it does not join a left and a right item.
    bool finish(TwipPoint p, const MatchingItems& lb);

    // A kept line between two items at once (keyboard drawing).
    bool addBetween(int left, int right, const MatchingItems& lb);
    // The kept line (0..nLine) joining the two items, or -1.
    int findBetween(int left, int right, const MatchingItems& lb) const;
    // Removes a kept line; the later ones move down a slot.
    void remove(int index);
    void removeLast();
    // ComNo: every line hidden; colours stay.
    void removeAll();

    // Review drawing.
    void showInSlot(int slot, TwipPoint from, TwipPoint to, LineColour colour);
    void setColour(int slot, LineColour colour);
    void setLastInUse(int index) { nLine_ = index; }

    bool operator==(const MatchingLines&) const = default;

private:
    MatchingLine& slot(int index) { return Line1.at(static_cast<std::size_t>(index)); }

    std::array<MatchingLine, lineCount> Line1;
    int nLine_ = -1;
    int iDraw_ = 0;
};

} // namespace kx::view
