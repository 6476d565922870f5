#pragma once
// Small placing rules shared by the presentation of a task and the answer
// controls: pixels of a picture to twips, markers centred on a point, the
// input focus, and the exclusive selection of option buttons.
#include "core/flow/session_context.h"

#include <QSize>

namespace kx::flow {

inline constexpr int markerPixels = 16; // Picture3 and Picture4 are 16 by 16 pixels

int pixelsToTwipsX(const SessionContext& session, double pixels);
int pixelsToTwipsY(const SessionContext& session, double pixels);
QSize pictureSizeTwips(const SessionContext& session, QSize pixels);

// The status bar's top, in window coordinates.
int statusBarTop(const view::MainWindowView& v);

// A marker lying on the window, centred on the point (window twips).
void centreMarker(view::Control& marker, double centreLeft, double centreTop);
// A marker centred on a point of Picture1 given in picture twips.
void centreMarkerOnPicture1(view::MainWindowView& v, view::Control& marker, double xTwips,
                            double yTwips);
// A marker centred on an option picture Picture2(i).
void centreMarkerOnPicture(view::Control& marker, const view::Control& picture);

// Option button i becomes the selected one; the others are cleared.
void selectOption(view::MainWindowView& v, int index);

// The named control takes the input focus when the window is drawn next.
void requestFocus(view::MainWindowView& v, const QString& controlName);

// The review pass of a training test shows right answers.
bool inReview(const SessionContext& session);

} // namespace kx::flow
