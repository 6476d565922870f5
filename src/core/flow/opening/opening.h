#pragma once
// Opening a test: OK pressed while no test is open (or a test named on the
// command line). Chooses the file, checks it, copies it to the working folder,
// reads it, identifies the person for a protocol test and switches the window
// to the test state; the test itself starts on the next clock tick.
#include "core/flow/record/room.h"

namespace kx::flow {

void openTest(SessionContext& session);

// The start signal: 392 Hz and 349 Hz for 250 ms, a 250 ms rest, 349 Hz for 1300 ms.
std::vector<ports::Tone> startSignal();

} // namespace kx::flow
