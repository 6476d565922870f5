/*
 * Fits windows laid out in twips to a screen. It turns the screen's free area and a fixed frame
 * allowance into twips, hands them to the core's fit rules, and converts the answers back to
 * pixels with the screen's scale. Each function falls back to the primary screen when given none.
 * With no screen at all, the area is an empty rectangle and the scale uses the default resolution.
 */
#include "ui/screen_fit.h"

#include "core/view/screen_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace kx::ui {
namespace {

// What a window manager's frame commonly adds around a window's inside, in
// pixels, and the room its title bar keeps for an icon and buttons.
constexpr int borderAllowance = 8;
constexpr int titleBarAllowance = 40;
constexpr int titleButtonsAllowance = 96;

const QScreen* screenOrPrimary(const QScreen* screen) {
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

QRect availableArea(const QScreen* screen) {
    screen = screenOrPrimary(screen);
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The screen's free area and the frame's allowance in twips, as the core's
// fit rules take them.
struct TwipsArea {
    view::Rect area;
    view::WindowFrame frame;
};

// X values go through toTwipsX and heights through toTwipsY of one scale; e.g. at 96 dpi the
// 40-pixel title allowance becomes 600 twips.
TwipsArea twipsArea(const QScreen* screen) {
    const TwipsScale scale = TwipsScale::of(screenOrPrimary(screen));
    const QRect area = availableArea(screen);
    return {{scale.toTwipsX(area.left()), scale.toTwipsY(area.top()), scale.toTwipsX(area.width()),
             scale.toTwipsY(area.height())},
            {scale.toTwipsX(borderAllowance), scale.toTwipsY(titleBarAllowance)}};
}

view::TwipSize sizeOf(const view::Rect& rect) {
    return {rect.width, rect.height};
}

} // namespace

QSize usableScreenSize(const QScreen& screen) {
    const double ratio = screen.devicePixelRatio();
    const auto usable = [ratio](int pixels) {
        // Rounds down twice, first the real pixels and then the program pixels, so the result
        // never draws past the real pixels. E.g. 683 at 1.5 gives 1024.5, which floors to 1024;
        // 1024 / 1.5 is 682.67, which floors to 682.
        return static_cast<int>(std::floor(std::floor(pixels * ratio) / ratio));
    };
    return {usable(screen.geometry().width()), usable(screen.geometry().height())};
}

double fitFactor(const QScreen* screen, QSize twips) {
    const TwipsArea area = twipsArea(screen);
    return view::fitFactor({twips.width(), twips.height()}, sizeOf(area.area), area.frame);
}

TwipsScale fittedScale(const QScreen* screen, QSize twips) {
    const double factor = fitFactor(screen, twips);
    const TwipsScale natural = TwipsScale::of(screenOrPrimary(screen));
    // 1440 divided by twips per pixel gives back the screen's dpi, which the factor then shrinks;
    // e.g. 96 dpi with factor 0.75 gives 72 dpi.
    return {1440.0 / natural.twipsPerPixelX() * factor, 1440.0 / natural.twipsPerPixelY() * factor};
}

int titleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true); // title bars often draw their text bold
    return QFontMetrics(font).horizontalAdvance(title) + titleButtonsAllowance;
}

void keepOnScreen(QWidget& window) {
    const TwipsScale scale = TwipsScale::of(screenOrPrimary(window.screen()));
    const QRect frame = window.frameGeometry();
    const view::Rect twipsFrame{scale.toTwipsX(frame.left()), scale.toTwipsY(frame.top()),
                                scale.toTwipsX(frame.width()), scale.toTwipsY(frame.height())};
    const view::Rect kept = view::keptInside(twipsFrame, twipsArea(window.screen()).area);
    // Nothing moves when the frame already lies inside the free area.
    if (kept == twipsFrame)
        return;
    // The shift is measured between frame edges and applied to pos() as a difference, so the
    // window moves exactly as far as its frame must.
    const QPoint shift(scale.toPixelsX(kept.left) - frame.left(),
                       scale.toPixelsY(kept.top) - frame.top());
    window.move(window.pos() + shift);
}

QSize roomForInside(const QScreen* screen) {
    const TwipsScale scale = TwipsScale::of(screenOrPrimary(screen));
    const TwipsArea area = twipsArea(screen);
    // Asks the fit rules about the free area's own size, with an empty least size, against that
    // same area and frame.
    const view::TwipSize room =
        view::fittedSize(sizeOf(area.area), {}, sizeOf(area.area), area.frame);
    return {scale.toPixelsX(room.width), scale.toPixelsY(room.height)};
}

void resizeToFit(QWidget& window, QSize wanted) {
    const TwipsScale scale = TwipsScale::of(screenOrPrimary(window.screen()));
    const TwipsArea area = twipsArea(window.screen());
    // The floor handed to the fit rules is the larger of the layout's size hint and any set
    // minimum, in each direction.
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    const view::TwipSize size =
        view::fittedSize({scale.toTwipsX(wanted.width()), scale.toTwipsY(wanted.height())},
                         {scale.toTwipsX(least.width()), scale.toTwipsY(least.height())},
                         sizeOf(area.area), area.frame);
    window.resize(scale.toPixelsX(size.width), scale.toPixelsY(size.height));
}

void shrinkFonts(QWidget& window, double factor) {
    // A factor of 1 or more leaves every font as it is, so this only ever shrinks.
    if (factor >= 1.0)
        return;
    // Every font is read before any is set: a child inherits its parent's.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // The window itself goes first in the list, so its own font is shrunk along with its
    // children's.
    widgets.prepend(&window);
    QList<QFont> fonts;
    for (const QWidget* widget : widgets)
        fonts << widget->font();
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        // E.g. a 9-point font at factor 0.8 becomes 7.2 points.
        fonts[i].setPointSizeF(fonts[i].pointSizeF() * factor);
        widgets[i]->setFont(fonts[i]);
    }
}

} // namespace kx::ui
