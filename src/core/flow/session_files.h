#pragma once
// The result files as the running session writes them: the last-result
// record and the answer statistics, filled from the session's state.
#include "core/flow/session_context.h"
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

// Tells the person that a file was not written, naming it and the cause.
void reportSaveFailure(SessionContext& session, const files::SaveOutcome& outcome);

// The same for the user's settings file, once per run: it is written on
// every opening, and one full disk should not bring a message each time.
void reportSettingsFailure(SessionContext& session, const files::SaveOutcome& outcome);

// The clock was set back: the message, then the record of it. The caller ends
// the program afterwards.
void clockSetBackStop(SessionContext& session);

} // namespace kx::flow
