/*
 * Runs a matching task through the matching window port. matchingInput copies the row's first four
 * cells and the run's settings into the window's input. openMatchingWindow stores that input in
 * RunState, hides the frame and markers and blocks in runMatching; takeMatchingOutcome then books
 * the answer or moves to the next or previous task. Moving can land on another matching task while
 * a hand-back is still running. In that case runMatchingTask only queues the row in
 * matchingRowNext and opens it from its own loop, so windows are not opened from inside a
 * hand-back. showMatchingTimeLeft updates the status bar only while a window is open.
 */
#include "core/flow/presentation/presentation_matching.h"

#include "core/flow/answering/room.h"
#include "core/flow/presentation/navigation.h"
#include "core/text/numbers.h"

#include <QScopedValueRollback>
#include <utility>

namespace kx::flow {
namespace {

constexpr int frameBelowQuestion = 10;

void hideMarkers(view::MainWindowView& v) {
    for (auto& marker : v.Picture3)
        marker.visible = false;
    for (auto& marker : v.Picture4)
        marker.visible = false;
}

void bookMatchingAnswer(SessionContext& session, int r) {
    RunState& state = session.state;
    // sSoot4 is stored for row r only when answers are recorded; the task at nt is marked answered
    // either way.
    if (recordsAnswers(session))
        recordedAnswer(session.state, r) = state.sSoot4;
    state.Otv_flag[static_cast<std::size_t>(state.nt)] = true;
    const auto row = static_cast<std::size_t>(state.P_num);
    // The training protocol gets the constructed answer only when P_num is between 0 and
    // maxPositions, which keeps the row index in range.
    if (session.model.options.Trenag && state.P_num >= 0 && state.P_num <= maxPositions)
        state.Protok_tab[2][row] = state.constr_ovt;
    if (session.model.header.Protokol) {
        // constr_ovt is emptied once it has been written to the protocol answer.
        setProtocolAnswer(session, state.constr_ovt);
        state.constr_ovt.clear();
        // P_num advances when the clock books the answer through the OK action.
        writeProtocolColumns(session, r);
    }
}

// The window for task row r, open until it closes; then its hand-back.
void openMatchingWindow(SessionContext& session, const tasks::TaskRow& row, int r) {
    RunState& state = session.state;
    view::MainWindowView& v = session.view;
    const ports::MatchingInput input = matchingInput(session, row, r);
    state.sSoot1 = input.sSoot1;
    state.sSoot2 = input.sSoot2;
    state.sSoot3 = input.sSoot3;
    state.sSoot4 = input.sSoot4;
    state.sSoot5 = input.sSoot5;
    // The frame ends 10 below the question, since no options are shown on the main window for this
    // type.
    v.Frame1.geometry.height = v.Label1.geometry.bottom() + frameBelowQuestion;
    state.AnsSoot = false;
    v.Frame1.visible = false;
    hideMarkers(v);

    const bool locked = session.model.options.Zapret;
    v.alwaysOnTop = false;
    // The matching window counts the test's time itself; the clock must not
    // count it as well while the window is open, however it was opened.
    const bool clockWasHeld = session.tickRunning;
    session.tickRunning = true;
    const ports::MatchingOutcome outcome = session.ports.windows.runMatching(input);
    session.tickRunning = clockWasHeld;
    v.alwaysOnTop = locked;
    v.Frame1.visible = true;
    // Markers are hidden again on return, before the outcome is acted on.
    hideMarkers(v);
    takeMatchingOutcome(session, outcome, r);
}

} // namespace

ports::MatchingInput matchingInput(const SessionContext& session, const tasks::TaskRow& row,
                                   int r) {
    const RunState& state = session.state;
    ports::MatchingInput input;
    input.sSoot1 = row[1];
    input.sSoot2 = row[2];
    input.sSoot3 = row[3];
    input.sSoot4 = row[4];
    // Protok_tab[5] holds the answer recorded for row r. It goes to the window as sSoot5 only in a
    // repeat pass of a training test; otherwise sSoot5 keeps its default.
    const QString& given = state.Protok_tab[5].at(static_cast<std::size_t>(r));
    if (state.povtor > 0 && session.model.options.Trenag)
        input.sSoot5 = given;
    input.Max_otv = state.Max_otv;
    input.Trenag = session.model.options.Trenag;
    input.povtor = state.povtor;
    input.Utoch = state.Utoch;
    input.FilenamePath = state.FilenamePath;
    input.ViewCurrentRez = session.model.options.ViewCurrentRez;
    input.time = session.model.header.time;
    input.caption = session.view.caption;
    return input;
}

void runMatchingTask(SessionContext& session, const tasks::TaskRow& row, int r) {
    SessionMemory& memory = session.memory;
    if (memory.matchingWindowOpen) {
        // Left by "<" or ">" onto a matching task (itself when it is the only
        // one left): the loop below opens it once this hand-back has returned.
        memory.matchingRowNext = r;
        return;
    }
    // matchingWindowOpen stays true for the whole loop and is restored when the function returns,
    // including by an exception.
    const QScopedValueRollback<bool> loop(memory.matchingWindowOpen, true);
    openMatchingWindow(session, row, r);
    // Each hand-back that moved onto a matching task leaves its row in matchingRowNext, with 0
    // meaning none. The chain stops when a quit is requested.
    while (memory.matchingRowNext != 0 && !session.quitRequested) {
        const int next = std::exchange(memory.matchingRowNext, 0);
        openMatchingWindow(session, session.model.Tab_vop.row(static_cast<std::size_t>(next)),
                           next);
    }
    // Cleared after the loop, so a row queued just as quit was requested is not picked up by a
    // later call.
    memory.matchingRowNext = 0;
}

void showMatchingTimeLeft(SessionContext& session, float seconds) {
    if (!session.memory.matchingWindowOpen)
        return;
    // The seconds are rounded half to even for the screen reader, e.g. 12.5 gives 12.
    session.view.panel(3).text = view::matchingTimeText(seconds);
    session.view.secondsLeft = static_cast<int>(text::roundHalfEven(seconds));
}

void takeMatchingOutcome(SessionContext& session, const ports::MatchingOutcome& outcome, int r) {
    RunState& state = session.state;
    // The window's remaining time replaces the header's time whichever way the window closed.
    session.model.header.time = outcome.time;
    state.AnsSoot = outcome.AnsSoot;
    state.AnsSootPageDown = outcome.AnsSootPageDown;
    // AnsSoot means an answer was given. Otherwise AnsSootPageDown means the window was left
    // forward, and neither flag means it was left backward.
    if (outcome.AnsSoot) {
        state.sSoot4 = outcome.sSoot4;
        state.constr_ovt = outcome.constr_ovt;
        state.Sum_otv = outcome.Sum_otv;
        state.Soot_OK = outcome.Soot_OK;
        // The window acknowledged a scoring answer before it closed.
        if (outcome.showFeedback)
            showAnswerFeedback(session, tasks::TaskType::Matching);
        bookMatchingAnswer(session, r);
    } else if (outcome.AnsSootPageDown) {
        nextTask(session);
    } else {
        previousTask(session);
    }
}

} // namespace kx::flow
