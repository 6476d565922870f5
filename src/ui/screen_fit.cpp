#include "ui/screen_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kx::ui {
namespace {

// A window manager's frame and title bar around the inside of a window, and
// the room its title bar keeps for an icon and buttons.
constexpr int frameAllowance = 16;
constexpr int titleBarAllowance = 40;
constexpr int titleButtonsAllowance = 96;

QRect availableArea(const QScreen* screen) {
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

double fitFactor(const QScreen* screen, QSize twips) {
    const QRect area = availableArea(screen);
    const TwipsScale natural = TwipsScale::of(screen);
    if (area.isEmpty())
        return 1.0;
    const double width = natural.toPixelsX(twips.width()) + frameAllowance;
    const double height = natural.toPixelsY(twips.height()) + frameAllowance + titleBarAllowance;
    return std::min({1.0, area.width() / width, area.height() / height});
}

TwipsScale fittedScale(const QScreen* screen, QSize twips) {
    const double factor = fitFactor(screen, twips);
    const TwipsScale natural = TwipsScale::of(screen);
    return {1440.0 / natural.twipsPerPixelX() * factor, 1440.0 / natural.twipsPerPixelY() * factor};
}

int titleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true); // title bars often draw their text bold
    return QFontMetrics(font).horizontalAdvance(title) + titleButtonsAllowance;
}

void keepOnScreen(QWidget& window) {
    const QRect area = availableArea(window.screen());
    if (area.isEmpty())
        return;
    const QRect frame = window.frameGeometry();
    const int x = std::clamp(frame.left(), area.left(),
                             std::max(area.left(), area.left() + area.width() - frame.width()));
    const int y = std::clamp(frame.top(), area.top(),
                             std::max(area.top(), area.top() + area.height() - frame.height()));
    if (x != frame.left() || y != frame.top())
        window.move(window.pos() + QPoint(x - frame.left(), y - frame.top()));
}

void shrinkFonts(QWidget& window, double factor) {
    if (factor >= 1.0)
        return;
    // Every font is read before any is set: a child inherits its parent's.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    QList<QFont> fonts;
    for (const QWidget* widget : widgets)
        fonts << widget->font();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        fonts[i].setPointSizeF(fonts[i].pointSizeF() * factor);
        widgets[i]->setFont(fonts[i]);
    }
}

} // namespace kx::ui
