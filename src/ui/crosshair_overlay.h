#pragma once
// The keyboard's cross-hair drawn over the picture of a points or click
// task: two lines through its place and a ring around it, in colours that
// show on light and dark pictures alike. Mouse presses pass through to
// the picture.
#include <QWidget>

namespace kx::ui {

class CrosshairOverlay final : public QWidget {
public:
    explicit CrosshairOverlay(QWidget* picture);
    void setPlace(QPoint place);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint at;
};

} // namespace kx::ui
