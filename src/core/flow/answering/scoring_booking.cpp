/*
 * Books a scored answer into the run's totals and shows them. addToAccumulators adds Sum_otv and
 * the shortfall to the running right and wrong sums, and writeProtocolColumns fills the protocol
 * row P_num. The display helpers turn Sum_ok and Sum_no into status-bar percentages and bar widths
 * relative to Sum_bal. Every division goes through a guard that yields 0 for a zero whole, so a
 * test with no points shows 0 rather than failing.
 */
#include "core/flow/answering/scoring_booking.h"

#include "core/scoring/score.h"
#include "core/tasks/task_row.h"
#include "core/text/numbers.h"

#include <cmath>

namespace kx::flow {
namespace {

// Shares are worked out in single precision, as the program keeps them.
float share(float part, float whole) {
    return whole == 0.0f ? 0.0f : part / whole;
}

QString numberText(double rounded, text::DecimalSeparator separator) {
    return text::singleText(static_cast<float>(rounded), separator);
}

// Width in the outline's units: outline 3000, part 2 and Sum_bal 8 give 750.
int barWidth(int outline, float part, float Sum_bal) {
    if (Sum_bal == 0.0f)
        return 0;
    return static_cast<int>(text::roundHalfEven(static_cast<double>(outline) * part / Sum_bal));
}

} // namespace

void addToAccumulators(SessionContext& session, int t) {
    RunState& state = session.state;
    const auto row = static_cast<std::size_t>(t);
    state.Sum_ok += state.Sum_otv;
    // Sum_no gains only what this answer missed: Max_otv 4 and Sum_otv 3 add 1, so together the
    // two sums grow by Max_otv.
    state.Sum_no += state.Max_otv - state.Sum_otv;
    state.Col_otv[row] += 1;
    // A task worth nothing counts as fully achieved.
    state.Dol_otv[row] = state.Max_otv == 0.0f ? 1.0f : state.Sum_otv / state.Max_otv;
    if (!scoring::answeredFullyRight(state.Sum_otv, state.Max_otv) &&
        state.col_npav < maxPositions) {
        state.col_npav += 1;
        state.Nom_npav[static_cast<std::size_t>(state.col_npav)] = t;
    }
}

void writeProtocolColumns(SessionContext& session, int t) {
    RunState& state = session.state;
    if (state.P_num < 0 || state.P_num > maxPositions)
        return;
    const auto row = static_cast<std::size_t>(state.P_num);
    const float closeness = state.Max_otv == 0.0f ? 1.0f : share(state.Sum_otv, state.Max_otv);
    // Sum_otv 3 of Sum_bal 40 gives 750, that is 7.50 percent.
    const float hundredths = share(state.Sum_otv * 10000.0f, state.Sum_bal);
    state.Protok_tab[0][row] = QString::number(state.P_num);
    state.Protok_tab[1][row] =
        session.model.Tab_vop.cell(static_cast<std::size_t>(t), tasks::questionColumn);
    state.Protok_tab[3][row] = numberText(text::roundHalfEven(closeness, 2), state.separator);
    state.Protok_tab[4][row] = numberText(text::roundHalfEven(hundredths), state.separator);
}

QString percentText(float part, float Sum_bal, int decimals, text::DecimalSeparator separator) {
    const float percent = share(part * 100.0f, Sum_bal);
    return numberText(text::roundHalfEven(percent, decimals), separator);
}

void showRunningPercentages(SessionContext& session, int decimals) {
    const RunState& state = session.state;
    session.view.panel(1).text =
        QStringLiteral("OK: ") +
        percentText(state.Sum_ok, state.Sum_bal, decimals, state.separator) + QStringLiteral(" %");
    session.view.panel(2).text =
        QStringLiteral("Неправильно: ") +
        percentText(state.Sum_no, state.Sum_bal, decimals, state.separator) + QStringLiteral(" %");
}

void showResultBar(SessionContext& session) {
    auto& shape = session.view.Shape;
    const int outline = shape[0].geometry.width;
    shape[2].geometry.width = barWidth(outline, session.state.Sum_ok, session.state.Sum_bal);
    shape[1].geometry.width = barWidth(outline, session.state.Sum_no, session.state.Sum_bal);
    // The wrong part starts where the right part ends, so the two bars join.
    shape[1].geometry.left = shape[0].geometry.left + shape[2].geometry.width;
}

} // namespace kx::flow
