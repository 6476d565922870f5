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
// statistics file (once per opened test).
results::StsResult updateStatistics(SessionContext& session);

} // namespace kx::flow
