#pragma once
// The review pass of a training test: the right answer is pre-set on the
// controls and the answer given before is marked beside it.
#include "core/flow/record/room.h"
#include "core/tasks/task_row.h"

namespace kx::flow {

// Free text: the best accepted answer in the text box, the given one in brackets.
void reviewFreeText(SessionContext& session, const tasks::TaskRow& row, int r);

// Single choice, multiple choice and ordering, after the options are laid out.
void reviewOptions(SessionContext& session, const tasks::TaskRow& row, tasks::TaskType type, int r);

// Picture points and picture click, once the picture is on show.
void reviewPictureRegion(SessionContext& session, const tasks::TaskRow& row, tasks::TaskType type,
                         int r);
void reviewPicturePoints(SessionContext& session, const tasks::TaskRow& row, int r);

} // namespace kx::flow
