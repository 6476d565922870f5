#pragma once
// How a window laid out in twips fits the screen it opens on: whatever the
// screen's size, scale factor or text size, the whole window with its frame
// lies inside the screen's free area, shrunk evenly when it has to be.
#include "core/view/twips.h"

namespace kx::view {

// What a window manager adds around a window's inside, in twips: the border
// on each side and the title bar on top.
struct WindowFrame {
    int border = 0;
    int titleBar = 0;
};

// The share (at most 1) by which a window whose inside measures `inside`
// shrinks so that, with its frame, it lies inside `area`. An empty area
// (nothing known about the screen) leaves the window as it is.
[[nodiscard]] double fitFactor(TwipSize inside, TwipSize area, WindowFrame frame);

// The inside of a window that may take any size: `wanted`, cut in either
// direction to what the area leaves it with its frame, never below `least`.
[[nodiscard]] TwipSize fittedSize(TwipSize wanted, TwipSize least, TwipSize area,
                                  WindowFrame frame);

// What a window manager has put around a window's inside on each side, the
// title bar in `top`, once the window is shown.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The inside of a window wanted at `inside` whose frame must lie inside
// `area`: the frame is moved the least, and cut on the right and at the
// bottom where it is larger than the area. Any one unit for all three; an
// empty area leaves the inside as it is.
[[nodiscard]] Rect fittedInside(Rect inside, FrameMargins margins, Rect area);

// The place of a window's outer frame moved the least so that it lies inside
// `area`; a frame larger than the area keeps the area's top left corner.
[[nodiscard]] Rect keptInside(Rect frame, Rect area);

} // namespace kx::view
