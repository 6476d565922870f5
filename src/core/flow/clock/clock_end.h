#pragma once
// The parts of the end of a test that the clock also runs after grading has
// closed a test on its own (a refinement answer that settled the mark).
#include "core/flow/record/room.h"

namespace kx::flow::clock {

// Frame1, the markers, the navigation buttons and the media control hidden;
// the window caption and OK as when no test is open; data_open off, nt 0.
void closeTestDisplay(SessionContext& session);

// The idle window restored, the statistics updated, the mark counted up and
// the repeat pass started when the person accepted it.
void finishEndedTest(SessionContext& session);

// Grading, then the rest of the end unless grading asks further tasks.
void gradeAndFinish(SessionContext& session);

} // namespace kx::flow::clock
