#pragma once
// A rectangle of the window (the result bar, the outline on a picture): filled
// with its back colour unless transparent, edged with its fore colour.
#include <QColor>
#include <QWidget>

namespace kx::ui {

class ShapeWidget final : public QWidget {
    Q_OBJECT

public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) {}
    void setLook(QColor fill, QColor edge, bool filled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fillColour;
    QColor edgeColour;
    bool isFilled = true;
};

} // namespace kx::ui
