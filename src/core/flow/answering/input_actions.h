#pragma once
// Actions of the answer controls that presenting a task also runs (in
// review it ticks and selects the right answer as if clicked).
#include "core/flow/record/room.h"
#include "core/tasks/task_type.h"

#include <optional>

namespace kx::flow {

// Ch_Click once the tick has changed: enables OK and numbers an ordering item.
void checkBoxClickAction(SessionContext& session, int index);

// The type of the task on screen, from Typ_vop.
std::optional<tasks::TaskType> shownType(const SessionContext& session);

} // namespace kx::flow
