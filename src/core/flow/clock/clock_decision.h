#pragma once
// The decisions of the test clock that need nothing but the run state: the
// two percentages, the early end, the final threshold rule, the remaining
// time text, when OK may be enabled and which position comes next.
#include "core/flow/record/room.h"
#include "core/testfile/test_model.h"
#include "core/view/main_window_view.h"

#include <QString>
#include <array>

namespace kx::flow::clock {

using Thresholds = std::array<float, 6>; // Porog(3..5)

// p = Sum_ok × 100 / Sum_bal and q = (Sum_bal − Sum_no) × 100 / Sum_bal in
// single precision; both 0 while Sum_bal is 0.
float gained(const RunState& state);
float reachable(const RunState& state);

// The early end is looked at only in the main pass of a graded test without
// refinement and without protocol: otherwise every task is asked.
bool earlyDecisionApplies(const testfile::TestHeader& header, const RunState& state);

// end_test after the early decision: each test that hits overwrites the
// previous value, otherwise end_test stays as it was.
int earlyDecision(int end_test, float p, float q, const Thresholds& Porog);

// The mark by the thresholds alone: 2, or the highest mark whose threshold p reaches.
int thresholdMark(float p, const Thresholds& Porog);

// Panel 3 while the test goes on: "Осталось 95 c" below 101 s, "300 c" above.
QString remainingTimeText(float time);
// Panel 3 and the seconds left that a screen reader is given with it.
void showTimeLeft(view::MainWindowView& view, float time);

// Every position 1 to col_vop is answered.
bool everyPositionAnswered(const RunState& state, int col_vop);

// The first unanswered position after nt, else from 1 on; 0 when none is left.
int nextUnansweredPosition(const RunState& state, int nt, int col_vop);

// The answer controls of a task of this type hold an answer that OK may
// take. Types that enable OK in their own handlers never do here.
bool answerEntered(const view::MainWindowView& view, QChar typeLetter);

} // namespace kx::flow::clock
