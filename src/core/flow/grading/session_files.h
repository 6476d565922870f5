#pragma once
// The result files as the running session writes them: the last-result
// record and the answer statistics, filled from the session's state.
#include "core/flow/record/room.h"
#include "core/results/last_result_file.h"
#include "core/results/statistics_update.h"

namespace kx::flow {

results::LastResultContext lastResultContext(SessionContext& session);
results::RecordValues recordValues(const SessionContext& session);

// sts for the test that is open: merges this test's answers into its
// statistics file (once per opened test). A failure asks, unless
// WriteSTS_Msg is "0", whether to report such failures again; No stores
// WriteSTS_Msg = "0".
results::StsResult updateStatistics(SessionContext& session);

// Time spent outside the test (help, spelling check) counts against it:
// beginPause notes the moment and the remaining time (Myt1, time1); endPause
// takes the whole seconds since then off time1, or, when the system clock was
// set back meanwhile, stops the program after recording it.
[[nodiscard]] QDateTime beginPause(SessionContext& session);
void endPause(SessionContext& session, const QDateTime& pauseStart);

// The clock was set back: the message, then the record of it. The caller ends
// the program afterwards.
void clockSetBackStop(SessionContext& session);

} // namespace kx::flow
