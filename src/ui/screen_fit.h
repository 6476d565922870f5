#pragma once
// Windows laid out in twips must still fit the screen they open on, whatever
// its size and scale factor, and show their whole title.
#include "ui/twips.h"

#include <QSize>
#include <QString>

class QScreen;
class QWidget;

namespace kx::ui {

// The screen's scale, shrunk evenly when a window of `twips` (its inside)
// would not fit the screen's available area with its frame and title bar.
TwipsScale fittedScale(const QScreen* screen, QSize twips);

// The screen's size in the program's pixels, never more than its real pixels
// hold: at a fractional scale factor Qt rounds the size up (1024 real pixels
// at 1.5 are 683, which draw as 1025).
QSize usableScreenSize(const QScreen& screen);

// The share of the screen's scale that fittedScale keeps (1 when it fits).
double fitFactor(const QScreen* screen, QSize twips);

// The least width, in pixels, that shows `title` whole in a title bar.
int titleWidth(const QString& title);

// Keeps a shown window inside its screen's available area.
void keepOnScreen(QWidget& window);

// The most a window's inside may measure, in pixels, for the window with its
// frame to lie inside the screen's free area.
QSize roomForInside(const QScreen* screen);

// Resizes a window that may take any size to `wanted` pixels, cut to what
// its screen leaves it, but never below the least size its layout needs.
void resizeToFit(QWidget& window, QSize wanted);

// Every font of the window and its children shrunk by factor (below 1).
void shrinkFonts(QWidget& window, double factor);

} // namespace kx::ui
