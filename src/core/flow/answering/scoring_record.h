#pragma once
// What scoring keeps of an answer besides its score: the answer text of the
// protocol row (column 2) and the recorded answer of a training test
// (column 5), which the review pass shows beside the right answer.
#include "core/flow/record/room.h"
#include "core/text/blanks.h"

#include <QString>

namespace kx::flow {

// A training test before its review pass records the answers given.
bool recordsAnswers(const SessionContext& session);

// Protok_tab(5, t).
QString& recordedAnswer(RunState& state, int t);

// Protok_tab(2, P_num) while the protocol is on; otherwise nothing is kept.
void setProtocolAnswer(SessionContext& session, const QString& answerText);

// Appends item to text, joined by separator unless text is still empty.
void appendJoined(QString& text, const QString& item, const QString& separator);

} // namespace kx::flow
