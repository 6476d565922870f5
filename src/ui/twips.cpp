/*
 * Converts between twips and pixels by multiplying by dpi/1440, or by its inverse, and rounding to
 * the nearest whole number; e.g. 1440 twips at 96 dpi is 96 pixels, and 100 pixels is 1500 twips.
 */
#include "ui/twips.h"

#include <QScreen>
#include <cmath>

namespace kx::ui {
namespace {

constexpr double fallbackDpi = 96.0;

int scaled(int value, double factor) {
    // lround sends halves away from zero, so 7.5 becomes 8 and -7.5 becomes -8.
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

TwipsScale TwipsScale::of(const QScreen* screen) {
    if (screen == nullptr)
        return {fallbackDpi, fallbackDpi};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int TwipsScale::toPixelsX(int twips) const {
    return scaled(twips, dpiX / view::twipsPerInch);
}

int TwipsScale::toPixelsY(int twips) const {
    return scaled(twips, dpiY / view::twipsPerInch);
}

QRect TwipsScale::toPixels(const view::Rect& rect) const {
    // Edges are converted, not sizes, so neighbours stay flush.
    const int left = toPixelsX(rect.left);
    const int top = toPixelsY(rect.top);
    // E.g. at 96 dpi, a rect from 10 to 20 twips ends at pixel 1 (1.33 rounded), the same pixel
    // where its neighbour at 20 begins. Converting its 10-twip width on its own would give 1 pixel
    // and end it at 2.
    return {left, top, toPixelsX(rect.right()) - left, toPixelsY(rect.bottom()) - top};
}

int TwipsScale::toTwipsX(int pixels) const {
    return scaled(pixels, view::twipsPerInch / dpiX);
}

int TwipsScale::toTwipsY(int pixels) const {
    return scaled(pixels, view::twipsPerInch / dpiY);
}

QSize TwipsScale::toTwips(QSize pixels) const {
    return {toTwipsX(pixels.width()), toTwipsY(pixels.height())};
}

} // namespace kx::ui
