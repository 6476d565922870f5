#pragma once
// Command23_Click: the typed answer checked for spelling in the program's
// spelling window; the time spent there is taken off the remaining time.
#include "core/flow/record/room.h"

namespace kx::flow {

void spellingClicked(SessionContext& session);

// The caption of the main window while the spelling window is open.
QString spellingCaption();

} // namespace kx::flow
