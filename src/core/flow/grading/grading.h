#pragma once
// Grading: the mark, its refinement by further tasks, the information screen
// at the start, the result message with the repeat offer, the congratulation
// and the ending of a test started from a slide.
#include "core/flow/record/room.h"

namespace kx::flow {

// The Laplace function; t becomes its absolute value.
float laplas(float& t);

// Test start, after the list is formed: threshold texts, tips, information screen.
void prepareThresholds(SessionContext& session);
void showInformation(SessionContext& session);

// Grading as the clock calls it; leaves the test going on (refinement) or over.
void grade(SessionContext& session);

// Mark 3, 4 or 5 decided: its name and comment become the result's (txt_2,
// com_2); any other mark leaves them as they are.
void takeMarkTexts(testfile::TestHeader& h, int mark);

// The end of a test started from a slide: the program ends.
void slideEnding(SessionContext& session);

} // namespace kx::flow
