#pragma once
// What grading does to the main window when it closes a test or pauses it
// for the refinement message.
#include "core/flow/record/room.h"

namespace kx::flow {

// Frame1, the answer markers Picture3 and Picture4, ComNext, ComPrev and the
// media player control.
void hideTaskControls(view::MainWindowView& view);

// A locked test keeps the window on top; the lock ends with the test.
void endLockedWindow(SessionContext& session);

// The test display closed after a faultless run.
void closeAfterFaultlessRun(SessionContext& session);

// The test display closed once the mark is known (refinement ends here too).
void closeGradedTest(SessionContext& session);

} // namespace kx::flow
