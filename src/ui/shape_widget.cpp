/*
 * Paints a rectangle that is filled with one colour when filled and always outlined with another.
 * It repaints only when one of the three settings changes.
 */
#include "ui/shape_widget.h"

#include <QPainter>

namespace kx::ui {

void ShapeWidget::setLook(QColor fill, QColor edge, bool filled) {
    if (fill == fillColour && edge == edgeColour && filled == isFilled)
        return;
    fillColour = fill;
    edgeColour = edge;
    isFilled = filled;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (isFilled)
        painter.fillRect(rect(), fillColour);
    painter.setPen(edgeColour);
    // Shrunk by one pixel at the right and bottom, so the outline's last column and row fall
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kx::ui
