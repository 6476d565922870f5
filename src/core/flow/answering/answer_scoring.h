#pragma once
// Scoring and booking an answer: the OK action during a test, and the one
// click of a picture-click task.
#include "core/flow/record/room.h"

namespace kx::flow {

// Command1_Click while data_open is set (also run by the clock for a matching answer).
void okAction(SessionContext& session);

// The click of a picture-click task, in twips relative to the picture.
void scorePictureClick(SessionContext& session, double xTwips, double yTwips);

} // namespace kx::flow
