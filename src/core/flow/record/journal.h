#pragma once
// The journal of the run under way: what the run started with and every
// booked answer reach the disk before the program goes on, so that a program
// killed in the middle of a test is finished at the next start. A journal that
// cannot be written never stops the test: the person is told once.
#include "core/flow/record/session_context.h"
#include "core/results/journal_format.h"

namespace kx::flow {

// The run has formed its task list: a fresh journal with the start record.
void journalStart(SessionContext& session);

// The answer to task row t is booked (accumulators and protocol row written).
void journalAnswer(SessionContext& session, int t);

void journalNote(SessionContext& session, results::JournalNote note);

// The statistics of the run are about to be merged: notes the file as it is.
void journalMerging(SessionContext& session);

// The run's files are written: the journal goes.
void journalEnd(SessionContext& session);

} // namespace kx::flow
