#pragma once
// Small placing rules on the main window's controls, shared by presenting a
// task and by the answer controls: markers centred on a point, the input
// focus, and the exclusive selection of option buttons.
#include "core/view/main_window_view.h"

#include <QString>

namespace kx::view {

// The status bar's top, in window coordinates.
int statusBarTop(const MainWindowView& v);

// A marker lying on the window, centred on the point (window twips).
void centreMarker(Control& marker, double centreLeft, double centreTop);
// A marker centred on a point of Picture1 given in picture twips.
void centreMarkerOnPicture1(MainWindowView& v, Control& marker, double xTwips, double yTwips);
// A marker centred on an option picture Picture2(i).
void centreMarkerOnPicture(Control& marker, const Control& picture);

// Option button i becomes the selected one; the others are cleared.
void selectOption(MainWindowView& v, int index);

// The named control takes the input focus when the window is drawn next.
void requestFocus(MainWindowView& v, const QString& controlName);

} // namespace kx::view
