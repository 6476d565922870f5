/*
 * A Fusion-based application style that draws a thick focus mark for focus frames, focused line
 * edits and focused push buttons, with its colour chosen against the background beneath it.
 * paintFocusMark is also used by widgets that paint their own focus mark.
 */
#include "ui/app_style.h"

#include "core/view/focus_mark.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace kx::ui {
namespace {

QColor backgroundOf(const QStyleOption& option, const QWidget* widget) {
    // On a selected item, the mark lies on the highlight colour.
    if (option.state.testFlag(QStyle::State_Selected))
        return option.palette.color(QPalette::Highlight);
    if (widget != nullptr)
        return widget->palette().color(widget->backgroundRole());
    return option.palette.color(QPalette::Window);
}

} // namespace

// QProxyStyle takes ownership of the Fusion base style.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
    // Fusion draws its focus frame faintly and only after a key moved the
    // focus; this mark shows whenever a control holds the focus.
    if (element == PE_FrameFocusRect) {
        paintFocusMark(*painter, option->rect, backgroundOf(*option, widget));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // The mark is painted after the panel, so it lies over the edit's frame.
    if (element == PE_PanelLineEdit && option->state.testFlag(State_HasFocus))
        paintFocusMark(*painter, option->rect, option->palette.color(QPalette::Base));
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
    // The button is drawn first, so the mark lies on top of it.
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused push button only by a faint outline.
    if (element == CE_PushButton && option->state.testFlag(State_HasFocus))
        paintFocusMark(*painter, option->rect, option->palette.color(QPalette::Button));
}

void installAppStyle() {
    QApplication::setStyle(new AppStyle); // owned by the application
}

void paintFocusMark(QPainter& painter, const QRect& rect, const QColor& background) {
    const view::Rgb colour =
        view::focusMarkColour({background.red(), background.green(), background.blue()});
    // save and restore leave the caller's pen and brush as they were.
    painter.save();
    QPen pen(QColor(colour.red, colour.green, colour.blue), view::focusMarkWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so insetting by half its width keeps the whole stroke inside
    // rect: a width of 2 gives a 1-pixel inset.
    const qreal inset = view::focusMarkWidth / 2.0;
    painter.drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

} // namespace kx::ui
