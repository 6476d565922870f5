/*
 * Helpers that the scoring steps share for keeping answers: whether a training answer is recorded,
 * the Protok_tab cells it goes to, and joining answer parts.
 */
#include "core/flow/answering/scoring_record.h"

#include "core/text/blanks.h"

namespace kx::flow {

bool recordsAnswers(const SessionContext& session) {
    return session.model.options.Trenag && session.state.povtor < 2;
}

QString& recordedAnswer(RunState& state, int t) {
    return state.Protok_tab[5].at(static_cast<std::size_t>(t));
}

void setProtocolAnswer(SessionContext& session, const QString& answerText) {
    const int row = session.state.P_num;
    // A position outside 0 to maxPositions writes nothing.
    if (!session.model.header.Protokol || row < 0 || row > maxPositions)
        return;
    session.state.Protok_tab[2][static_cast<std::size_t>(row)] = answerText;
}

void appendJoined(QString& text, const QString& item, const QString& separator) {
    if (!text.isEmpty())
        text += separator;
    text += item;
}

} // namespace kx::flow
