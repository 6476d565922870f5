// Form1's frame on the screen: a window manager puts a border and a title bar
// around the window only once it is shown, and the whole frame, not only the
// inside the view places, must lie inside the screen's free area.
#include "core/view/screen_fit.h"
#include "ui/main_window.h"

#include <QMoveEvent>
#include <QScreen>

namespace kx::ui {
namespace {

QMargins frameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

} // namespace

void MainWindow::placeFramed(QPoint frameTopLeft, QSize inside) {
    fittedFrame = frameMarginsOf(*this);
    const view::FrameMargins margins{fittedFrame.left(), fittedFrame.top(), fittedFrame.right(),
                                     fittedFrame.bottom()};
    const QRect area = screen() != nullptr ? screen()->availableGeometry() : QRect();
    const view::Rect fitted =
        view::fittedInside({frameTopLeft.x() + margins.left, frameTopLeft.y() + margins.top,
                            inside.width(), inside.height()},
                           margins, {area.x(), area.y(), area.width(), area.height()});
    const QSize size(fitted.width, fitted.height);
    if (minimumSize() != size || maximumSize() != size)
        setFixedSize(size);
    const QPoint place(fitted.left - margins.left, fitted.top - margins.top);
    if (pos() != place)
        move(place);
}

void MainWindow::refitWhenFramed() {
    if (isVisible() && frameMarginsOf(*this) != fittedFrame)
        placeFramed(frameGeometry().topLeft(), size());
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    refitWhenFramed();
}

} // namespace kx::ui
