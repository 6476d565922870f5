/*
 * Collects what start-up needs: the screen's usable size and its status-bar and title-bar heights,
 * the paths and sizes of the two background pictures, the system locale, and the keyboard layout's
 * code. Each pixel value is turned into twips with one scale taken from the given screen, or the
 * default resolution when there is none.
 */
#include "ui/startup_inputs.h"

#include "ui/background_picture.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

namespace kx::ui {
namespace {

constexpr int fallbackScreenWidth = 1024;
constexpr int fallbackScreenHeight = 768;

int statusBarPixels() {
    // Builds a temporary status bar holding one sunken text panel, so its size hint gives the
    // height that a real bar with such a panel takes.
    QStatusBar bar;
    auto* panel = new QLabel(QStringLiteral("Справка"), &bar); // owned by the bar
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar.addPermanentWidget(panel);
    return bar.sizeHint().height();
}

std::optional<QSize> pictureSize(const QString& path, const TwipsScale& scale) {
    const std::optional<QSize> pixels = backgroundPictureSize(path);
    if (!pixels)
        return std::nullopt; // an unreadable picture is no picture
    return scale.toTwips(*pixels);
}

} // namespace

shell::ScreenFacts measureScreen(const QScreen* screen, const TwipsScale& scale) {
    // Without a screen, a 1024 by 768 screen is assumed.
    const QSize pixels = screen != nullptr ? usableScreenSize(*screen)
                                           : QSize(fallbackScreenWidth, fallbackScreenHeight);
    const int titleBar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {scale.toTwipsX(pixels.width()), scale.toTwipsY(pixels.height()),
            scale.toTwipsY(statusBarPixels()), scale.toTwipsY(titleBar)};
}

shell::BackgroundPictures findBackground(const QString& programFolder, const TwipsScale& scale) {
    shell::BackgroundPictures pictures;
    pictures.jpgPath = programFolder + QStringLiteral("/ktx.jpg");
    // Each size is empty when its picture cannot be read; the path is kept either way.
    pictures.jpgSize = pictureSize(pictures.jpgPath, scale);
    pictures.gifPath = programFolder + QStringLiteral("/ktx.gif");
    pictures.gifSize = pictureSize(pictures.gifPath, scale);
    return pictures;
}

shell::StartupInputs gatherStartupInputs(const QString& programFolder, const QString& commandLine,
                                         const ports::KeyboardLayout& keyboard,
                                         const QScreen* screen) {
    const TwipsScale scale = TwipsScale::of(screen);
    shell::StartupInputs inputs;
    inputs.screen = measureScreen(screen, scale);
    inputs.pictures = findBackground(programFolder, scale);
    inputs.regional = QLocale::system();
    inputs.layoutCode = keyboard.currentCode();
    inputs.programFolder = programFolder;
    inputs.commandLine = commandLine;
    return inputs;
}

} // namespace kx::ui
