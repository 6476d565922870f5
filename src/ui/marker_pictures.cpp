/*
 * Paints the two 16 by 16 pixel markers on a transparent pixmap with an antialiased pen 3 pixels
 * wide and round caps. The plus runs through the middle and the cross runs corner to corner.
 */
#include "ui/marker_pictures.h"

#include <QPainter>

namespace kx::ui {
namespace {

constexpr int markerSize = 16;

QPixmap drawnMarker(const QColor& colour, bool cross) {
    QPixmap pixmap(markerSize, markerSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    // The strokes end 2.5 pixels in from each edge, so a round cap with half the pen's width, 1.5,
    // reaches 1 and stays inside the pixmap: 2.5 − 1.5 = 1 and 13.5 + 1.5 = 15.
    constexpr qreal low = 2.5;
    constexpr qreal high = markerSize - 2.5;
    constexpr qreal middle = markerSize / 2.0;
    if (cross) {
        painter.drawLine(QPointF(low, low), QPointF(high, high));
        painter.drawLine(QPointF(low, high), QPointF(high, low));
    } else {
        painter.drawLine(QPointF(middle, low), QPointF(middle, high));
        painter.drawLine(QPointF(low, middle), QPointF(high, middle));
    }
    return pixmap;
}

} // namespace

QPixmap greenPlusMarker() {
    return drawnMarker(QColor(0, 160, 0), false);
}

QPixmap redCrossMarker() {
    return drawnMarker(QColor(255, 0, 0), true);
}

} // namespace kx::ui
