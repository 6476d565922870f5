/*
 * Runs one step of the mark's count-up on Label2: while x_lab is below end_test1 it grows by
 * ticks/10, then shows end_test1 exactly and stops.
 */
#include "core/flow/answering/answer_input.h"

namespace kx::flow {

void countUpTick(SessionContext& session) {
    RunState& state = session.state;
    if (state.x_lab == 0.0f)
        return;
    int& ticks = session.memory.countUpTicks;
    view::Control& label = session.view.Label2;
    if (static_cast<float>(state.end_test1) > state.x_lab) {
        // Each step is a tenth larger than the one before: 1.1, 1.3, 1.6, 2, ...
        ++ticks;
        state.x_lab = static_cast<float>(static_cast<double>(state.x_lab) + ticks / 10.0);
        label.caption = text::singleText(state.x_lab, state.separator);
    } else {
        // For end_test1 = 5 the last step shows 5.5 before this branch sets exactly 5; x_lab 0
        // makes later ticks return at once.
        state.x_lab = 0;
        ticks = 0;
        label.caption = QString::number(state.end_test1);
    }
}

} // namespace kx::flow
