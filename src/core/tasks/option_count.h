#pragma once
// col_Q: the number of options of a task when it is presented. Presentation
// and scoring then take cells 1 to col_Q as the options.
#include "core/tasks/task_row.h"

namespace kx::tasks {

// Every non-empty answer cell counts, apart from the hidden rows of an
// ordering task.
int col_Q(const TaskRow& row);

// True when an empty option cell comes before a filled one: the options are
// then not cells 1 to col_Q (the teacher's tool warns about it).
bool hasOptionGap(const TaskRow& row);

} // namespace kx::tasks
