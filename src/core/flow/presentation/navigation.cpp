#include "core/flow/presentation/navigation.h"
#include "core/flow/presentation/presentation.h"

#include <algorithm>

namespace kx::flow {
namespace {

constexpr int keyPageUp = 33;
constexpr int keyPageDown = 34;

bool unanswered(const SessionContext& session, int position) {
    return !session.state.Otv_flag[static_cast<std::size_t>(position)];
}

int lastPosition(const SessionContext& session) {
    return std::clamp(session.model.header.col_vop, 0, maxPositions);
}

// The first unanswered position from `from` stepping by `step` up to and
// including `to`; 0 when there is none.
int firstUnanswered(const SessionContext& session, int from, int to, int step) {
    for (int position = from; step > 0 ? position <= to : position >= to; position += step)
        if (position >= 1 && position <= maxPositions && unanswered(session, position))
            return position;
    return 0;
}

void show(SessionContext& session, int position) {
    if (position == 0)
        return; // every task is answered
    session.state.nt = position;
    ShowTask(session, position);
}

} // namespace

void nextTask(SessionContext& session) {
    const int last = lastPosition(session);
    int position = firstUnanswered(session, session.state.nt + 1, last, 1);
    if (position == 0)
        position = firstUnanswered(session, 1, last, 1);
    show(session, position);
}

void previousTask(SessionContext& session) {
    const int last = lastPosition(session);
    int position = firstUnanswered(session, session.state.nt - 1, 1, -1);
    if (position == 0)
        position = firstUnanswered(session, last, 1, -1);
    show(session, position);
}

void keyPressed(SessionContext& session, int keyCode) {
    // Hidden buttons (refinement tasks, no test running) leave the keys idle.
    if (keyCode == keyPageUp && session.view.ComPrev.visible)
        previousTask(session);
    else if (keyCode == keyPageDown && session.view.ComNext.visible)
        nextTask(session);
}

} // namespace kx::flow
