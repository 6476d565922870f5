/*
 * Draws the keyboard cross-hair as a child of the picture widget that mouse events pass through.
 * It repaints only when setPlace moves it. Each paint draws the cross twice: a wide white pen
 * underneath, then a narrower dark red one on top.
 */
#include "ui/crosshair_overlay.h"

#include <QPainter>

namespace kx::ui {
namespace {

constexpr int armLength = 12;
constexpr int ringRadius = 8; // the size of a point's marker

void drawCross(QPainter& painter, QPoint at) {
    painter.drawLine(at.x() - armLength, at.y(), at.x() + armLength, at.y());
    painter.drawLine(at.x(), at.y() - armLength, at.x(), at.y() + armLength);
    painter.drawEllipse(at, ringRadius, ringRadius);
}

} // namespace

CrosshairOverlay::CrosshairOverlay(QWidget* picture) : QWidget(picture) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("Picture1.crosshair"));
}

// An unchanged place returns early, so no repaint is queued.
void CrosshairOverlay::setPlace(QPoint place) {
    if (place == at)
        return;
    at = place;
    update();
}

void CrosshairOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 4));
    drawCross(painter, at);
    painter.setPen(QPen(QColor(200, 0, 0), 2));
    drawCross(painter, at);
}

} // namespace kx::ui
