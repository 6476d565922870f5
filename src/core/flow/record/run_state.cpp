/*
 * Implements the reset steps of RunState that the opening and the clock call at fixed moments, and
 * the factory for the empty protocol table. Each step touches only the members it names and leaves
 * the rest as they were.
 */
#include "core/flow/record/run_state.h"

#include "core/testfile/test_model.h"

#include <algorithm>

namespace kx::flow {

std::array<std::vector<QString>, protocolColumns> RunState::emptyProtocol() {
    std::array<std::vector<QString>, protocolColumns> table;
    for (auto& column : table)
        column.assign(maxPositions + 1, QString());
    return table;
}

void setProgramStart(RunState& state, text::DecimalSeparator separator, text::Language language,
                     bool com_line, int nom_slade) {
    state.separator = separator;
    state.language = language;
    state.com_line = com_line;
    state.nom_slade = nom_slade;
    // No pending OK action survives into a fresh start.
    state.Soot_OK = false;
}

void clearAtOpeningStart(RunState& state, testfile::TestModel& model) {
    state.com_line = false;
    model.header.p_print = false;
}

void clearForNewFile(RunState& state) {
    // Most cells are empty already; clear() leaves those untouched.
    for (auto& column : state.Protok_tab)
        for (QString& cell : column)
            cell.clear();
    state.sts_wr = false;
    std::fill(state.Otv_flag.begin(), state.Otv_flag.end(), false);
}

void clearAnswerCounts(RunState& state, int nom_last_vop) {
    // The clamp keeps fill_n inside the 10001-entry arrays: -5 clears only row 0, and 20000 clears
    // rows 0 to 10000.
    const int last = std::clamp(nom_last_vop, 0, maxPositions);
    std::fill_n(state.Col_otv.begin(), last + 1, 0);
    std::fill_n(state.Dol_otv.begin(), last + 1, 0.0f);
}

void markOpened(RunState& state) {
    state.nt = 0;
    state.data_open = true;
}

void resetAtStart(RunState& state) {
    state.Sum_ok = 0;
    state.Sum_no = 0;
    state.Sum_bal = 0;
    state.col_npav = 0;
    state.povtor = 0;
    state.Utoch = false;
}

void markClosed(RunState& state) {
    state.data_open = false;
    state.nt = 0;
}

} // namespace kx::flow
