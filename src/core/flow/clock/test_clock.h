#pragma once
// Timer1: the 300 ms tick that drives a running test, and the end of a test.
#include "core/flow/record/room.h"

namespace kx::flow {

inline constexpr float tickSeconds = 0.3f;

// One tick. Does nothing while an earlier tick still runs (it waits in a
// modal window it opened).
void tick(SessionContext& session);

// The end-of-test sequence.
void endOfTest(SessionContext& session);

} // namespace kx::flow
