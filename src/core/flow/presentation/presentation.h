#pragma once
// ShowTask: puts the task at presentation position nt on the main window.
// The caller has set state.nt already.
#include "core/flow/record/room.h"

namespace kx::flow {

void ShowTask(SessionContext& session, int nt);

} // namespace kx::flow
