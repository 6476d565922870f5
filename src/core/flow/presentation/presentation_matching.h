#pragma once
// A matching task: its lists go to the matching window, which runs modally;
// what the window leaves is then taken over (the hand-back).
#include "core/flow/record/room.h"
#include "core/ports/matching_exchange.h"
#include "core/tasks/task_row.h"
#include "core/view/matching_window.h"

namespace kx::flow {

// What the matching window reads from the main window for task row r.
ports::MatchingInput matchingInput(const SessionContext& session, const tasks::TaskRow& row, int r);

// Opens the matching window for task row r and acts on how it was closed.
void runMatchingTask(SessionContext& session, const tasks::TaskRow& row, int r);

// The time the open matching window has counted down to, in status panel 3
// and in the seconds a screen reader is told; nothing once it has closed.
void showMatchingTimeLeft(SessionContext& session, float seconds);
// Takes over what the closed window left: an answer, or a move to the next
// or the previous task.
void takeMatchingOutcome(SessionContext& session, const ports::MatchingOutcome& outcome, int r);

} // namespace kx::flow
