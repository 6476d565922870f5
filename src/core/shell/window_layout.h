#pragma once
// Fitting the main window to the screen at start-up, and keeping it there
// while a test locks the window.
#include "core/view/main_window_view.h"

#include <QSize>
#include <optional>

namespace kx::shell {

// Measured by the widgets, all in twips.
struct ScreenFacts {
    int width = 0;
    int height = 0;
    int statusBarHeight = 0;
    // What the window's title bar and borders add to its inner height.
    int titleBarHeight = 0;
};

// The background pictures found in the program's folder, sizes in twips;
// empty when the file is missing or cannot be read.
struct BackgroundPictures {
    QString jpgPath;
    std::optional<QSize> jpgSize;
    QString gifPath;
    std::optional<QSize> gifSize;
};

// Top 0, left 0, the screen's width, the screen's height less 460 (which
// leaves room for the task bar).
view::Rect windowPlace(const ScreenFacts& screen);

// The status bar's top inside the window.
int statusBarTop(const view::MainWindowView& view, const ScreenFacts& screen);

// Places and sizes the window and its controls for the screen.
void layOutWindow(view::MainWindowView& view, const ScreenFacts& screen);

// Shows ktx.jpg (stretched when the window is larger than it) or else
// ktx.gif at its own size in Image1; with neither, no background.
void placeBackground(view::MainWindowView& view, const BackgroundPictures& pictures);

// Form_Resize: while Zapret is on every resize puts the window back to its
// start-up place; otherwise the new geometry is left alone (no value).
std::optional<view::Rect> Form_Resize(bool Zapret, const ScreenFacts& screen);

} // namespace kx::shell
