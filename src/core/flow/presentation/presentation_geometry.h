#pragma once
// Placing rules of presenting a task: pixels of a picture to twips and
// whether the review pass is on. The rules shared with the answer controls
// are in core/view/main_window_controls.h.
#include "core/flow/record/room.h"
#include "core/view/main_window_controls.h"

#include <QSize>

namespace kx::flow {

inline constexpr int markerPixels = 16; // Picture3 and Picture4 are 16 by 16 pixels

int pixelsToTwipsX(const SessionContext& session, double pixels);
int pixelsToTwipsY(const SessionContext& session, double pixels);
QSize pictureSizeTwips(const SessionContext& session, QSize pixels);

// The review pass of a training test shows right answers.
bool inReview(const SessionContext& session);

} // namespace kx::flow
