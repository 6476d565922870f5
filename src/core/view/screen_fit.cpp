/*
 * Fits windows measured in twips onto a screen's free area. It can shrink the whole window by one
 * factor, cut a resizable window's inside, or move and cut an already framed window. In each case
 * an area with no width or height leaves the input unchanged.
 */
#include "core/view/screen_fit.h"

#include <algorithm>

namespace kx::view {
namespace {

TwipSize outerOf(TwipSize inside, WindowFrame frame) {
    // The border is added on both sides, and the title bar only on top.
    return {inside.width + 2 * frame.border, inside.height + 2 * frame.border + frame.titleBar};
}

// The nearest value to `value` in [low, high]; low wins when the range is empty.
int clampedLow(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

} // namespace

double fitFactor(TwipSize inside, TwipSize area, WindowFrame frame) {
    if (area.width <= 0 || area.height <= 0 || inside.width <= 0 || inside.height <= 0)
        return 1.0;
    const TwipSize outer = outerOf(inside, frame);
    // The frame keeps its size when the inside shrinks, so the inside gets
    // what the area leaves after the frame.
    const double width = static_cast<double>(area.width - (outer.width - inside.width));
    const double height = static_cast<double>(area.height - (outer.height - inside.height));
    const double factor = std::min({1.0, width / inside.width, height / inside.height});
    // An area smaller than the frame alone gives a negative share, held at 0.
    return std::max(factor, 0.0);
}

TwipSize fittedSize(TwipSize wanted, TwipSize least, TwipSize area, WindowFrame frame) {
    if (area.width <= 0 || area.height <= 0)
        return {std::max(wanted.width, least.width), std::max(wanted.height, least.height)};
    // What the area leaves for the inside once the frame is taken off.
    const TwipSize room{area.width - 2 * frame.border,
                        area.height - 2 * frame.border - frame.titleBar};
    // The least size beats the room, so the result may stay larger than the area.
    return {std::max(least.width, std::min(wanted.width, room.width)),
            std::max(least.height, std::min(wanted.height, room.height))};
}

Rect keptInside(Rect frame, Rect area) {
    if (area.width <= 0 || area.height <= 0)
        return frame;
    // If the frame is wider than the area, the upper bound falls below area.left, and clampedLow
    // then puts the frame at area.left.
    frame.left = clampedLow(frame.left, area.left, area.right() - frame.width);
    frame.top = clampedLow(frame.top, area.top, area.bottom() - frame.height);
    return frame;
}

Rect fittedInside(Rect inside, FrameMargins margins, Rect area) {
    if (area.width <= 0 || area.height <= 0)
        return inside;
    const int across = margins.left + margins.right;
    const int down = margins.top + margins.bottom;
    // The frame is cut to the area's size before it is moved, so keptInside can always fit it.
    Rect frame{inside.left - margins.left, inside.top - margins.top,
               std::min(inside.width + across, area.width),
               std::min(inside.height + down, area.height)};
    frame = keptInside(frame, area);
    // The margins are taken back off. A frame cut below the margins gives an inside of 0, not a
    // negative one.
    return {frame.left + margins.left, frame.top + margins.top, std::max(frame.width - across, 0),
            std::max(frame.height - down, 0)};
}

} // namespace kx::view
