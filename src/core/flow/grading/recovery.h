#pragma once
// A run the program did not finish (killed, logged out, power lost) is
// finished from its journal at the next start, before anything else: its
// answers are merged into the statistics once, the broken-off record goes to
// the last result with the time of the journal's last record, a protocol test
// gets its workbook with the rows answered, and the person is told.
#include "core/flow/record/room.h"

namespace kx::flow {

void finishUnfinishedRun(SessionContext& session);

} // namespace kx::flow
