#pragma once
// The focus mark drawn around the control that holds the keyboard focus:
// its width, and colours that stand out on any background.
#include "core/view/main_window_view.h"

namespace kx::view {

// The contrast ratio of two colours, 1 (none) to 21 (black on white), by the
// relative luminance of sRGB colours.
[[nodiscard]] double contrastRatio(Rgb a, Rgb b);

// The width of the mark's line, in pixels. A control whose text
// fills it keeps this much room on every side so the mark never covers it.
inline constexpr int focusMarkWidth = 2;

// The least contrast a focus mark keeps against the control's background.
inline constexpr double focusMarkContrast = 4.5;

// Black or white, whichever stands out more from the background.
[[nodiscard]] Rgb focusMarkColour(Rgb background);

} // namespace kx::view
