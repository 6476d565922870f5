/*
 * A TwipsScale holds one dots-per-inch value for each axis, fixed at construction, and each
 * conversion uses the axis it names. of() builds one from a screen's logical resolution.
 */
#pragma once
// Twips (1/1440 inch) to pixels and back by the screen's logical resolution.
#include "core/view/main_window_view.h"

#include <QRect>
#include <QSize>

class QScreen;

namespace kx::ui {

class TwipsScale {
public:
    TwipsScale(double dotsPerInchX, double dotsPerInchY) : dpiX(dotsPerInchX), dpiY(dotsPerInchY) {}
    static TwipsScale of(const QScreen* screen);

    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;
    QRect toPixels(const view::Rect& rect) const;
    int toTwipsX(int pixels) const;
    int toTwipsY(int pixels) const;
    QSize toTwips(QSize pixels) const;
    // E.g. 15 twips per pixel at 96 dpi.
    double twipsPerPixelX() const { return 1440.0 / dpiX; }
    double twipsPerPixelY() const { return 1440.0 / dpiY; }

private:
    double dpiX;
    double dpiY;
};

} // namespace kx::ui
