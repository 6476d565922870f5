#pragma once
// The score of the answer on screen, one step per task type. Each step sets
// Sum_otv for task row t and keeps the answer text (protocol) and the
// recorded answer (training); the booking of the OK action follows.
#include "core/flow/record/room.h"
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

#include <QString>

namespace kx::flow {

void scoreSingleChoice(SessionContext& session, int t);
void scoreMultipleChoice(SessionContext& session, int t);
void scoreFreeText(SessionContext& session, int t);
void scoreOrdering(SessionContext& session, int t);
void scorePicturePoints(SessionContext& session, int t);

// Runs of blanks reduced the way typed answers have always been compared:
// runs of five, then four, three, two and two again become one blank.
QString reducedBlanks(const QString& text);

// The weight of the last region (cells 1 to 12 in order) that holds the
// point; 0 when none does. Cells that hold no region are skipped.
float pictureClickScore(const testfile::TaskRow& row, int x, int y,
                        text::DecimalSeparator separator);

} // namespace kx::flow
