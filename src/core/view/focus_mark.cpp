/*
 * Computes the relative luminance of sRGB colours and the contrast ratio between two of them. The
 * focus mark then takes black or white, whichever contrasts more with the background.
 */
#include "core/view/focus_mark.h"

#include <algorithm>
#include <cmath>

namespace kx::view {
namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

} // namespace

double contrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Example: black against white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb focusMarkColour(Rgb background) {
    // Ties go to black. On light grey 192,192,192 (luminance about 0.53), black gives about 11.5
    // and white about 1.8.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

} // namespace kx::view
