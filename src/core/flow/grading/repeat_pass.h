#pragma once
// The repeat pass over the tasks answered imperfectly (a review of the right
// answers in a training test).
#include "core/flow/record/room.h"

namespace kx::flow {

void startRepeatPass(SessionContext& session);
void showRepeatPassEnd(SessionContext& session);

} // namespace kx::flow
