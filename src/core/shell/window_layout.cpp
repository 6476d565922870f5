/*
 * Lays out the main window in twips from measured screen facts. The window takes the screen less
 * the task-bar allowance, and the task panel Frame1 is sized and centred. The button row, result
 * bar and progress bar are placed relative to the status bar's top. layOutWindow must set the
 * window's geometry before placeBottom, since statusBarTop reads its height. placeBackground then
 * fits Image1 to a picture.
 */
#include "core/shell/window_layout.h"

#include "core/text/numbers.h"

namespace kx::shell {
namespace {

constexpr int taskBarAllowance = 460;
constexpr int designFrameWidth = 9910;
constexpr int labelRightMargin = 30;
constexpr int resultBarAboveStatus = 290;
constexpr int buttonRowAboveStatus = 200;
constexpr int progressAboveStatus = 700;

// Screens narrower than the 9910 design width give the whole width; a 12000-twip screen gives
// roundHalfEven(10800) = 10800.
int taskPanelWidth(int screenWidth) {
    if (designFrameWidth > screenWidth)
        return screenWidth;
    return static_cast<int>(text::roundHalfEven(0.9 * screenWidth));
}

void sizeTaskPanel(view::MainWindowView& v, const ScreenFacts& screen) {
    v.Frame1.geometry.width = taskPanelWidth(screen.width);
    v.Text1.geometry.width = v.Frame1.geometry.width - v.Command23.geometry.width - 500;
    for (std::size_t i = 0; i < view::optionCount; ++i) {
        v.Ch[i].geometry.width = v.Frame1.geometry.width - 100;
        v.Opt[i].geometry.width = v.Ch[i].geometry.width;
        // Each label starts 400 twips to the right of its check box, leaving room for the box, and
        // is that much narrower.
        v.L[i].geometry.width = v.Ch[i].geometry.width - 400;
        v.L[i].geometry.left = v.Ch[i].geometry.left + 400;
    }
}

void placeButtonRow(view::MainWindowView& v, int statusTop) {
    // Integer halving: a 19200-twip window puts ComPrev at 8220, Command1 at 8700, Command2 at
    // 9540 and Command3 at 10500.
    const int comPrevLeft = v.geometry.width / 2 - 1380;
    v.ComPrev.geometry.left = comPrevLeft;
    v.Command1.geometry.left = comPrevLeft + 480;
    v.Command2.geometry.left = comPrevLeft + 1320;
    v.Command3.geometry.left = comPrevLeft + 2280;
    v.ComNext.geometry.left = v.Command3.geometry.left; // never visible together
    v.MMControlCDPlayer.geometry.left = comPrevLeft - 2900;
    // The idle row ends a little above the status bar; a task moves it later.
    const int rowTop = statusTop - buttonRowAboveStatus - v.Command1.geometry.height;
    for (view::Control* c :
         {&v.ComPrev, &v.Command1, &v.Command2, &v.Command3, &v.ComNext, &v.MMControlCDPlayer})
        c->geometry.top = rowTop;
}

void placeBottom(view::MainWindowView& v, const ScreenFacts& screen) {
    // A 14900-twip window with a 300 title bar and a 400 status bar puts the status bar at 14200,
    // the result bar at 13910 and the progress bar at 13500.
    const int statusTop = statusBarTop(v, screen);
    v.StatusBar1.geometry = {0, statusTop, v.geometry.width, screen.statusBarHeight};
    placeButtonRow(v, statusTop);
    for (auto& part : v.Shape)
        part.geometry.top = statusTop - resultBarAboveStatus;
    v.ProgressBar1.geometry.top = statusTop - progressAboveStatus;
}

} // namespace

view::Rect windowPlace(const ScreenFacts& screen) {
    return {0, 0, screen.width, screen.height - taskBarAllowance};
}

int statusBarTop(const view::MainWindowView& view, const ScreenFacts& screen) {
    return view.geometry.height - screen.titleBarHeight - screen.statusBarHeight;
}

void layOutWindow(view::MainWindowView& v, const ScreenFacts& screen) {
    v.geometry = windowPlace(screen);
    sizeTaskPanel(v, screen);
    placeBottom(v, screen);
    v.Image1.geometry = {v.geometry.left, v.geometry.top, v.geometry.width,
                         v.geometry.height - screen.statusBarHeight - 400};
    // Centred on the screen: a 10800-wide frame on a 12000 screen starts at 600.
    v.Frame1.geometry.left =
        static_cast<int>(text::roundHalfEven((screen.width - v.Frame1.geometry.width) / 2.0));
    v.Label1.geometry.width = v.Frame1.geometry.width - v.Label1.geometry.left - labelRightMargin;
}

void placeBackground(view::MainWindowView& v, const BackgroundPictures& pictures) {
    view::Control& image = v.Image1;
    if (pictures.jpgSize) {
        const QSize size = *pictures.jpgSize;
        // A picture smaller than Image1 in either direction is stretched to fill it.
        image.stretch =
            image.geometry.width > size.width() || image.geometry.height > size.height();
        image.picture = pictures.jpgPath;
    } else if (pictures.gifSize) {
        image.picture = pictures.gifPath;
    } else {
        image.picture.clear();
        return;
    }
    // An image that does not stretch takes its picture's own size.
    if (!image.stretch) {
        // Reached only when one of the sizes is known; the jpg's size is used when both are.
        const QSize size = pictures.jpgSize ? *pictures.jpgSize : *pictures.gifSize;
        image.geometry.width = size.width();
        image.geometry.height = size.height();
    }
}

std::optional<view::Rect> Form_Resize(bool Zapret, const ScreenFacts& screen) {
    if (!Zapret)
        return std::nullopt;
    return windowPlace(screen);
}

} // namespace kx::shell
