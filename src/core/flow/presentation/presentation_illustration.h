#pragma once
// The illustration of a task and the answer row below the task: the picture
// that picture tasks are answered on, or the picture, sound or video above
// the question of the other types.
#include "core/flow/record/room.h"
#include "core/tasks/task_row.h"

namespace kx::flow {

// Picture points and picture click: the question on top, the picture below
// it as the answer surface, the buttons under the picture.
void showPictureTask(SessionContext& session, const tasks::TaskRow& row, tasks::TaskType type,
                     int r);

// Every other type: the illustration above the question (emptied when there
// is none); the question 10 below it.
void showIllustration(SessionContext& session, const tasks::TaskRow& row);

// Free text: the text box below the question and the spelling button beside it.
void placeTextBox(SessionContext& session);

// OK, Command2, the navigation buttons and the media control below the frame.
void placeAnswerRow(SessionContext& session, tasks::TaskType type);

// A sound or video illustration starts playing; video inside Picture1.
void playIllustration(SessionContext& session, const tasks::TaskRow& row);

} // namespace kx::flow
