#pragma once
// The first tick after an opening: the run starts afresh, the task list is
// formed and the information screen shown.
#include "core/flow/record/room.h"

namespace kx::flow::clock {

// True when the test has started and its first task is to be shown. A test
// that cannot be formed has shown why and is closed back to the idle window;
// a missing illustration or slide record ends the program (quitRequested).
bool startTest(SessionContext& session);

// Tasks carried over from the person's previous protocol workbook.
void readBackCarriedOver(SessionContext& session);

} // namespace kx::flow::clock
