#pragma once
// Moving between the unanswered tasks of a running test. It shows a task, and
// the matching window hands its Page Up and Page Down back here, so it lives
// with the presentation.
#include "core/flow/record/room.h"

namespace kx::flow {

void nextTask(SessionContext& session);     // ComNext
void previousTask(SessionContext& session); // ComPrev
// A key pressed anywhere in the window (Page Up 33, Page Down 34).
void keyPressed(SessionContext& session, int keyCode);

} // namespace kx::flow
