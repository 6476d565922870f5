/*
 * Starts and ends the repeat pass over imperfectly answered tasks. startRepeatPass resets the
 * totals, sets povtor to 2 and limits the time to 300 seconds. It then copies the task numbers in
 * Nom_npav into Nom_vop with their answered flags cleared, and empties the list. showRepeatPassEnd
 * reports the pass's percentage from Sum_ok and Sum_bal.
 */
#include "core/flow/grading/repeat_pass.h"

#include "core/flow/grading/grading_texts.h"
#include "core/results/last_result_format.h"

namespace kx::flow {

namespace {
// The repeat pass has its own short limit, whatever the test allowed.
constexpr float repeatPassSeconds = 300;
} // namespace

void startRepeatPass(SessionContext& session) {
    auto& state = session.state;
    auto& h = session.model.header;
    auto& v = session.view;
    state.Sum_ok = 0;
    state.Sum_no = 0;
    state.povtor = 2;
    // col_vop must take col_npav before col_npav is zeroed at the end.
    h.col_vop = state.col_npav;
    h.time = repeatPassSeconds;
    state.data_open = true;
    state.nt = 0;
    state.Dan_otv = false;
    v.Command1.enabled = true;
    v.Command2.visible = false;
    v.Frame1.visible = true;
    state.end_test = 0;
    h.N_max = 0;
    // Positions 0 through col_npav inclusive are copied, stopping at maxPositions.
    for (int i = 0; i <= state.col_npav && i <= maxPositions; ++i) {
        const auto position = static_cast<std::size_t>(i);
        state.Nom_vop[position] = state.Nom_npav[position];
        state.Otv_flag[position] = false;
    }
    state.col_npav = 0;
}

void showRepeatPassEnd(SessionContext& session) {
    const bool ukrainian = isUkrainian(session.state);
    const auto& state = session.state;
    ports::Message message;
    message.title = QStringLiteral("Повтор");
    message.icon = ports::Icon::Information;
    message.text =
        (ukrainian ? QStringLiteral("Тестування закінчено. ")
                   : QStringLiteral("Тестирование закончено. ")) +
        lineBreak() + QStringLiteral("Тема: ") + session.model.header.test_name + lineBreak() +
        (ukrainian ? QStringLiteral("Правильних відповідей ")
                   : QStringLiteral("Правильных ответов ")) +
        oneDecimalText(results::gainedPercentage(state.Sum_ok, state.Sum_bal), state.separator) +
        u'%' + lineBreak();
    session.ports.dialogs.message(message);
    session.view.Command1.enabled = true;
}

} // namespace kx::flow
