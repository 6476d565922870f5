#pragma once
// frmSplash: the two-second acknowledgement of an answer that scored, and the
// small picture Image2 that a locked window shows beside it.
#include "core/flow/record/room.h"
#include "core/ports/modal_windows.h"
#include "core/tasks/task_type.h"

namespace kx::flow {

// Fully right for the feedback window: within one hundredth of the maximum.
// A task without a maximum (all weights 0) counts as fully right.
bool feedbackFullyRight(float Sum_otv, float Max_otv);

// Caption, label and picture for the answer just scored (Sum_otv of Max_otv).
ports::FeedbackRequest feedbackRequest(const SessionContext& session);

// Shows the feedback window modally for the answer just scored; on a locked
// window (Zapret) Image2 shows ok1.gif or ok1_.gif meanwhile, except for
// matching, whose window already stands over the main one. The callers decide
// whether an answer earns feedback (Sum_otv above 0).
void showAnswerFeedback(SessionContext& session, tasks::TaskType type);

} // namespace kx::flow
