#pragma once
// What is kept of an answer besides its score: the answer text of the
// protocol row and, in a training test, the recorded answer that the review
// pass shows beside the right one.
#include "core/flow/record/room.h"
#include "core/scoring/answer.h"

namespace kx::flow {

// For the answer to task row t, read from the display before it is cleared.
void keepAnswerTexts(SessionContext& session, int t, const scoring::Answer& answer);

} // namespace kx::flow
