// Single and multiple choice.
#include "core/flow/answering/scoring_record.h"
#include "core/flow/answering/scoring_types.h"
#include "core/scoring/mistake_rule.h"
#include "core/tasks/task_row.h"

#include <algorithm>

namespace kx::flow {
namespace {

// A col_Q beyond the option controls, or a negative one, is held to the controls that exist.
int optionsOnScreen(const SessionContext& session) {
    return std::clamp(session.state.col_Q, 0, view::optionCount);
}

float weight(const SessionContext& session, int t, int cell) {
    const auto& row = session.model.Tab_vop[static_cast<std::size_t>(t)];
    // Cell j+1 holds option j's weight; a missing or unreadable weight counts as 0.
    return tasks::weightOf(row, cell, session.state.separator).value_or(0.0f);
}

} // namespace

void scoreSingleChoice(SessionContext& session, int t) {
    for (int j = 0; j < optionsOnScreen(session); ++j) {
        const auto n = static_cast<std::size_t>(j);
        // Every checked option overwrites Sum_otv, so if several were checked the last one scores.
        if (!session.view.Opt[n].checked)
            continue;
        session.state.Sum_otv = weight(session, t, j + 1);
        setProtocolAnswer(session, session.task.Var_otv[n]);
        if (recordsAnswers(session))
            recordedAnswer(session, t) = session.task.Var_otv[n];
    }
}

void scoreMultipleChoice(SessionContext& session, int t) {
    // A checked option of weight 0 and an unchecked option of positive weight each count as one
    // mistake; scoreByMistakes derives Sum_otv from Max_otv and that count.
    int mistakes = 0;
    QString answerText;
    for (int j = 0; j < optionsOnScreen(session); ++j) {
        const auto n = static_cast<std::size_t>(j);
        // Tested in double: a negative weight is never a mistake.
        const double w = weight(session, t, j + 1);
        if (session.view.Ch[n].checked) {
            if (w == 0)
                ++mistakes;
            // Checked options are joined with "; " for the protocol and the recorded answer alike,
            // in screen order.
            appendJoined(answerText, session.task.Var_otv[n], QStringLiteral("; "));
            if (recordsAnswers(session))
                appendJoined(recordedAnswer(session, t), session.task.Var_otv[n],
                             QStringLiteral("; "));
        } else if (w > 0) {
            ++mistakes;
        }
    }
    setProtocolAnswer(session, answerText);
    session.state.Sum_otv = scoring::scoreByMistakes(session.state.Max_otv, mistakes);
}

} // namespace kx::flow
