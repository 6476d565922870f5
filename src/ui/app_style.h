#pragma once
// The program's look: Qt's Fusion style, with one focus mark for every
// control that takes the keyboard focus, in a colour that stands out from the
// control's background whatever colours a test gives it.
#include <QColor>
#include <QProxyStyle>
#include <QRect>

class QPainter;

namespace kx::ui {

class AppStyle final : public QProxyStyle {
public:
    AppStyle();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Makes AppStyle the application's style (the application owns it).
void installAppStyle();

// The focus mark just inside `rect`, standing out from `background`.
void paintFocusMark(QPainter& painter, const QRect& rect, const QColor& background);

} // namespace kx::ui
