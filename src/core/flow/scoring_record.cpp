/*
 * Helpers used across the flow. They decide whether answers are recorded, reach into the
 * Protok_tab rows that hold recorded and protocol answers, and join and trim text.
 */
#include "core/flow/scoring_record.h"

namespace kx::flow {

bool recordsAnswers(const SessionContext& session) {
    // Answers are recorded only while Trenag is set and povtor is 0 or 1.
    return session.model.options.Trenag && session.state.povtor < 2;
}

QString& recordedAnswer(SessionContext& session, int t) {
    return session.state.Protok_tab[5].at(static_cast<std::size_t>(t));
}

void setProtocolAnswer(SessionContext& session, const QString& answerText) {
    const int row = session.state.P_num;
    // Nothing is written unless the header's Protokol flag is set; row must lie in
    // 0..maxPositions, both ends included.
    if (!session.model.header.Protokol || row < 0 || row > maxPositions)
        return;
    session.state.Protok_tab[2][static_cast<std::size_t>(row)] = answerText;
}

void appendJoined(QString& text, const QString& item, const QString& separator) {
    if (!text.isEmpty())
        text += separator;
    text += item;
}

QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Only the space character is trimmed, for example "  ab " gives first 2, last 4 and so "ab";
    // an all-space text ends with first equal to last and yields an empty string.
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.sliced(first, last - first);
}

} // namespace kx::flow
