#pragma once
// The options of a task on the main window: filling the option buttons and
// check boxes from the answer cells, turning picture names into option
// pictures, and laying the options out from a random starting place.
#include "core/flow/record/room.h"
#include "core/tasks/task_row.h"

#include <QList>

namespace kx::flow {

// Clears what the previous task left in the twelve option places and fills
// them from the row's answer cells; counts col_Q and fills Var_otv, Var_ekr.
void fillOptions(SessionContext& session, const tasks::TaskRow& row, tasks::TaskType type);

// Option cells that name an existing picture are shown as that picture.
void showOptionPictures(SessionContext& session);

// The indices of the options on show (option buttons or check boxes).
QList<int> shownOptions(const view::MainWindowView& v);

// The options below the question, in cell order from a random starting
// place; the frame ends 130 below the last one.
void layOutOptions(SessionContext& session);

} // namespace kx::flow
