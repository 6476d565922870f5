/*
 * Drives a running test from a periodic tick. tick guards against reentry, shows the keyboard
 * layout, runs a pending OK action and starts the test when nt is 0; otherwise runningTick counts
 * down the time and sets end_test when time runs out or every position is answered. It then
 * applies the early decision and either shows the next task or calls endOfTest. endOfTest turns
 * end_test into the mark, closes the display and leads to grading, the repeat pass or the slide
 * ending.
 */
#include "core/flow/clock/test_clock.h"

#include "core/flow/answering/room.h"
#include "core/flow/clock/clock_decision.h"
#include "core/flow/clock/clock_end.h"
#include "core/flow/clock/clock_start.h"
#include "core/flow/grading/room.h"
#include "core/flow/presentation/room.h"
#include "core/tasks/task_row.h"
#include "core/testfile/header_fields.h"
#include "core/text/numbers.h"

namespace kx::flow {
namespace {

// No tick starts while an earlier one waits in a window it opened.
class TickRunning {
public:
    // The flag is set on construction and cleared on destruction, so every way out of tick, an
    // exception included, ends the guard.
    explicit TickRunning(bool& flag) : flag(flag) { flag = true; }
    ~TickRunning() { flag = false; }
    TickRunning(const TickRunning&) = delete;
    TickRunning& operator=(const TickRunning&) = delete;

private:
    bool& flag;
};

// The status bar is written only when the layout changes.
void showLayout(SessionContext& session) {
    const QString code = session.ports.keyboard.currentCode();
    if (code == session.memory.last_layout)
        return;
    session.view.panel(4).text = code;
    session.memory.last_layout = code;
}

void showNextTask(SessionContext& session) {
    // The search starts after the current position and wraps to 1, so skipped tasks come back; 0
    // means nothing is left and the screen stays.
    const int position = clock::nextUnansweredPosition(session.state, session.state.nt,
                                                       session.model.header.col_vop);
    if (position == 0)
        return;
    session.state.nt = position;
    ShowTask(session, position);
}

void timeIsUp(SessionContext& session) {
    // Zapret is turned off as well, so later code does not put the window back on top.
    if (session.model.options.Zapret) {
        session.view.alwaysOnTop = false;
        session.model.options.Zapret = false;
    }
    session.view.panel(5).toolTip = QStringLiteral("Щелкните для получения справки");
    const bool ukrainian = session.state.language == text::Language::Ukrainian;
    session.ports.dialogs.message({QStringLiteral("Kontrolix"),
                                   ukrainian
                                       ? QStringLiteral("Шкодую, час тестування минув")
                                       : QStringLiteral("Сожалею, время тестирования истекло"),
                                   ports::Icon::Information,
                                   ports::Buttons::Ok,
                                   {},
                                   false});
}

// The time is counted in ticks, not read from the clock. True when it has
// just run out.
bool countDown(SessionContext& session) {
    float& time = session.model.header.time;
    // Each tick takes tickSeconds off header.time, so time in which no tick runs is not counted.
    time -= tickSeconds;
    if (time > 0)
        return false;
    timeIsUp(session);
    return true;
}

QChar currentTypeLetter(const SessionContext& session) {
    const int t = taskRowOnScreen(session);
    if (t == 0)
        return {};
    const QString& type =
        session.model.Tab_vop.cell(static_cast<std::size_t>(t), tasks::typeColumn);
    // An empty type cell yields a null letter, which answerEntered treats as no answer.
    return type.isEmpty() ? QChar() : type[0];
}

void enableOkOnAnswer(SessionContext& session) {
    view::MainWindowView& v = session.view;
    if (v.Command1.enabled)
        return;
    const QChar type = currentTypeLetter(session);
    if (type != QChar(tasks::letterFreeText))
        v.Command23.visible = false;
    if (clock::answerEntered(v, type))
        v.Command1.enabled = true;
}

void applyEarlyDecision(SessionContext& session) {
    RunState& state = session.state;
    const testfile::TestHeader& header = session.model.header;
    if (!clock::earlyDecisionApplies(header, state))
        return;
    state.end_test = clock::earlyDecision(state.end_test, clock::gained(state),
                                          clock::reachable(state), header.Porog);
}

// Grading has settled the mark after a refinement answer, or asks on.
void afterRefinementAnswer(SessionContext& session) {
    grade(session);
    if (session.quitRequested)
        return;
    // When grading leaves data_open on, further refinement tasks are asked, so the next unanswered
    // one is shown.
    if (!session.state.data_open)
        clock::finishEndedTest(session);
    if (session.state.data_open && !session.quitRequested)
        showNextTask(session);
}

// The time runs on under an answer's feedback window, but the end of the
// test is decided only once that answer is booked.
void countWhileAnswerWaits(SessionContext& session) {
    float& time = session.model.header.time;
    time -= tickSeconds;
    // Shown only while time remains; at 0 or below the display keeps its last value until the
    // answer is booked.
    if (time > 0)
        clock::showTimeLeft(session.view, time);
}

void runningTick(SessionContext& session) {
    RunState& state = session.state;
    testfile::TestHeader& header = session.model.header;
    if (session.feedbackOpen) {
        countWhileAnswerWaits(session);
        return;
    }
    const bool timedOut = countDown(session);
    // Time up while refinement tasks are asked: the thresholds decide at
    // once instead of running through the remaining tasks unanswered.
    const bool refinementTimedOut = timedOut && state.Utoch;
    if (refinementTimedOut)
        header.N_max = 0;
    // A fully answered test and a spent time both set end_test to 1, which endOfTest turns into
    // the mark.
    state.AnsSoot = clock::everyPositionAnswered(state, header.col_vop);
    if (header.time <= 0 || state.AnsSoot)
        state.end_test = 1;
    // A refinement answer in the main pass goes straight to grading and skips the early decision;
    // when time ran out during refinement it falls through, so the thresholds decide.
    if (state.Dan_otv && state.povtor == 0 && state.Utoch && !refinementTimedOut) {
        afterRefinementAnswer(session);
        return;
    }
    applyEarlyDecision(session);
    if (state.end_test == 0) {
        clock::showTimeLeft(session.view, header.time);
        enableOkOnAnswer(session);
        // The screen moves to the next unanswered task only when Dan_otv is set.
        if (state.Dan_otv)
            showNextTask(session);
        return;
    }
    endOfTest(session);
    if (state.data_open && !session.quitRequested)
        showNextTask(session);
}

} // namespace

void tick(SessionContext& session) {
    if (session.tickRunning)
        return;
    const TickRunning running(session.tickRunning);
    showLayout(session);
    RunState& state = session.state;
    if (!state.data_open)
        return;
    if (state.Soot_OK) {
        // Soot_OK is cleared before okAction runs, so the request is acted on once.
        state.Soot_OK = false;
        okAction(session);
    }
    if (state.nt == 0) {
        if (clock::startTest(session))
            showNextTask(session);
        return;
    }
    runningTick(session);
}

void endOfTest(SessionContext& session) {
    RunState& state = session.state;
    testfile::TestHeader& header = session.model.header;
    const bool percentage = testfile::isPercentageTest(header);
    const float p = clock::gained(state);
    if (state.end_test == 1) {
        state.end_test = 2;
        // With N_max nonzero, grading settles the mark itself.
        if (header.N_max != 0) {
            clock::gradeAndFinish(session);
            return;
        }
        if (!percentage)
            state.end_test = clock::thresholdMark(p, header.Porog);
    }
    takeMarkTexts(header, state.end_test);
    if (percentage) {
        // In a percentage test, p 72.46 gives txt_2 "72.5%" with the decimal separator, and
        // end_test1 72.
        header.txt_2 =
            text::singleText(static_cast<float>(text::roundHalfEven(p, 1)), state.separator) + u'%';
        state.end_test1 = static_cast<int>(text::roundHalfEven(p));
    }
    clock::closeTestDisplay(session);
    if (!percentage)
        state.end_test1 = state.end_test;
    // end_test goes back to 0, so later ticks do not see this test as ended.
    state.end_test = 0;
    session.view.panel(3).text.clear();
    session.view.secondsLeft = -1;
    session.dialogFileName.clear();
    // A repeat pass ends without grading, and a slide test hands over to its ending.
    if (state.povtor != 0) {
        showRepeatPassEnd(session);
        session.view.Command1.enabled = true;
        clock::finishEndedTest(session);
        return;
    }
    if (state.nom_slade != 0) {
        slideEnding(session);
        return;
    }
    clock::gradeAndFinish(session);
}

} // namespace kx::flow
