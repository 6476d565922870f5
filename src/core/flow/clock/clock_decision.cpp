/*
 * Decisions the test clock makes from the running sums, the thresholds and the answer controls.
 * gained and reachable turn Sum_ok and Sum_no into percentages of Sum_bal, which feed
 * earlyDecision and thresholdMark. The position helpers scan Otv_flag from 1 to col_vop, held to
 * maxPositions. answerEntered tells from the controls whether OK may be enabled.
 */
#include "core/flow/clock/clock_decision.h"

#include "core/tasks/task_type.h"
#include "core/testfile/header_fields.h"
#include "core/text/numbers.h"

#include <algorithm>

namespace kx::flow::clock {
namespace {

// The clock looks at the first six options only, as the window always has.
constexpr int optionsLookedAt = 6;

float percentOf(float part, float Sum_bal) {
    return Sum_bal == 0.0f ? 0.0f : part * 100.0f / Sum_bal;
}

int lastPosition(int col_vop) {
    return std::clamp(col_vop, 0, maxPositions);
}

bool anyChecked(const std::array<view::Control, view::optionCount>& controls) {
    return std::any_of(controls.begin(), controls.begin() + optionsLookedAt,
                       [](const view::Control& c) { return c.checked; });
}

} // namespace

float gained(const RunState& state) {
    return percentOf(state.Sum_ok, state.Sum_bal);
}

float reachable(const RunState& state) {
    // q is the best percentage still possible: Sum_bal 40 with Sum_no 10 gives 75.
    return percentOf(state.Sum_bal - state.Sum_no, state.Sum_bal);
}

bool earlyDecisionApplies(const testfile::TestHeader& header, const RunState& state) {
    return state.povtor == 0 && header.N_max == 0 && !testfile::isPercentageTest(header) &&
           !header.Protokol;
}

// Later tests override earlier ones: with Porog 50, 70 and 85 for marks 3 to 5, p 60 and q 65 hit
// only the third test and give 3.
int earlyDecision(int end_test, float p, float q, const Thresholds& Porog) {
    if (p >= Porog[5])
        end_test = 5;
    if (q < Porog[3])
        end_test = 2;
    if (p >= Porog[3] && q < Porog[4])
        end_test = 3;
    if (p >= Porog[4] && q < Porog[5])
        end_test = 4;
    return end_test;
}

int thresholdMark(float p, const Thresholds& Porog) {
    int mark = 2;
    // Each reached threshold overwrites the mark, so with Porog 50, 70 and 85 a p of 72 gives 4,
    // and a p below 50 keeps 2.
    for (int k = 3; k <= 5; ++k) {
        if (p >= Porog[static_cast<std::size_t>(k)])
            mark = k;
    }
    return mark;
}

QString remainingTimeText(float time) {
    // Seconds are rounded half to even, but the prefix test uses the unrounded time, so 100.6
    // shows "Осталось 101 c".
    const QString seconds = QString::number(static_cast<long long>(text::roundHalfEven(time)));
    if (time < 101)
        return QStringLiteral("Осталось ") + seconds + QStringLiteral(" c");
    return seconds + QStringLiteral(" c");
}

void showTimeLeft(view::MainWindowView& view, float time) {
    view.panel(3).text = remainingTimeText(time);
    view.secondsLeft = static_cast<int>(text::roundHalfEven(time));
}

bool everyPositionAnswered(const RunState& state, int col_vop) {
    for (int i = 1; i <= lastPosition(col_vop); ++i) {
        if (!state.Otv_flag[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

int nextUnansweredPosition(const RunState& state, int nt, int col_vop) {
    const int last = lastPosition(col_vop);
    // A negative nt starts the search at 1.
    for (int i = std::max(nt, 0) + 1; i <= last; ++i) {
        if (!state.Otv_flag[static_cast<std::size_t>(i)])
            return i;
    }
    for (int i = 1; i <= last; ++i) {
        if (!state.Otv_flag[static_cast<std::size_t>(i)])
            return i;
    }
    return 0;
}

bool answerEntered(const view::MainWindowView& view, QChar typeLetter) {
    switch (typeLetter.unicode()) {
    case tasks::letterFreeText:
        return view.Text1.caption != view::textPrompt();
    case tasks::letterSingleChoice:
        return anyChecked(view.Opt);
    case tasks::letterOrdering:
    case tasks::letterMultipleChoice:
        return anyChecked(view.Ch);
    default:
        return false;
    }
}

} // namespace kx::flow::clock
