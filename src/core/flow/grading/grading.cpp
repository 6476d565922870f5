/*
 * Decides a test's result when the clock calls grade. A percentage test with N_max set first takes
 * its percentage, and a faultless run is congratulated and closed. Any other test with N_max set
 * goes through refinedMark, which compares the share of points with the nearest threshold against
 * the spread sigma; when that cannot decide, startRefinement extends the list to N_max, adds time
 * and leaves the test running so the clock asks the next task. Once a mark is known, its texts are
 * taken, the display closes, the result is saved and the result message is shown.
 * prepareThresholds must run at test start, because later grading reads the threshold texts it
 * stores in memory.
 */
#include "core/flow/grading/grading.h"

#include "core/flow/grading/grading_display.h"
#include "core/flow/grading/grading_refinement.h"
#include "core/flow/grading/grading_slide.h"
#include "core/flow/grading/grading_texts.h"
#include "core/flow/grading/session_files.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kx::flow {
namespace {

// Terms of the series by the size of the argument: enough for single precision.
int seriesTerms(double a) {
    // laplas calls this only below 5, so the last branch covers 4 < a < 5; larger arguments need
    // more terms because the powers of a grow before the factorials overtake them.
    if (a <= 0.1)
        return 3;
    if (a <= 0.5)
        return 5;
    if (a <= 1)
        return 7;
    if (a <= 2)
        return 10;
    if (a <= 3)
        return 17;
    if (a <= 4)
        return 27;
    return 36;
}

// The share from 0 to 1: for example Sum_ok 7 and Sum_bal 10 give 0.7. No possible points gives 0
// instead of a division by zero.
double shareOf(const RunState& state) {
    if (state.Sum_bal == 0.0f)
        return 0.0;
    return static_cast<double>(state.Sum_ok) / static_cast<double>(state.Sum_bal);
}

// Reads the top threshold from its stored text, which prepareThresholds lowers to 99 for a slide
// test; a text that does not parse falls back to Porog[5].
float topThreshold(const SessionContext& session) {
    return text::toSingle(session.memory.Porog_txt5, session.state.separator)
        .value_or(session.model.header.Porog[5]);
}

void saveResult(SessionContext& session) {
    // A program already ending (the system ended it while this tick waited in
    // a message) keeps the record its ending wrote.
    if (session.state.povtor >= 2 || session.quitRequested)
        return;
    // Save_rez writes the record and returns both the write outcome and a Rez_test text.
    const auto saved = results::Save_rez(lastResultContext(session), recordValues(session),
                                         session.model.header.txt_2, session.model.header.time);
    // An empty Rez_test leaves the one already held in state.
    if (!saved.Rez_test.isEmpty())
        session.state.Rez_test = saved.Rez_test;
    if (saved.write.ok())
        journalNote(
            session,
            {{}, results::JournalNoteKind::ResultSaved, false, 0, session.model.header.txt_2});
    // A failed write is only reported; grading goes on to the result message either way.
    if (!saved.write.ok()) {
        ports::Message message;
        message.title = QStringLiteral("Kontrolix");
        message.text =
            QStringLiteral("Невозможно сохранить результат тестирования ") + saved.write.path;
        message.icon = ports::Icon::Information;
        session.ports.dialogs.message(message);
    }
}

// The last position that can be asked as a refinement task: positions after
// the list must hold task rows not asked yet. A list formed group by group
// leaves them empty, and a header may give N_max not above col_vop.
int lastRefinementPosition(const SessionContext& session) {
    const auto& h = session.model.header;
    const auto& order = session.state.Nom_vop;
    const int rows = session.model.taskCount();
    // Positions end at N_max and at the capacity maxPositions of Nom_vop.
    const int last = std::min(h.N_max, maxPositions);
    // Indexed by row number 1..rows, so it needs rows + 1 entries; rows out of that range are
    // never marked.
    std::vector<bool> listed(static_cast<std::size_t>(rows) + 1);
    for (int i = 1; i <= std::min(h.col_vop, maxPositions); ++i) {
        const int row = order[static_cast<std::size_t>(i)];
        if (row >= 1 && row <= rows)
            listed[static_cast<std::size_t>(row)] = true;
    }
    // Walks on from col_vop and stops at an out-of-range row or a row already listed. For example,
    // with col_vop 10, N_max 15, and the row at position 13 repeating one from 1..12, the result
    // is 12.
    int position = h.col_vop;
    while (position < last) {
        const int row = order[static_cast<std::size_t>(position) + 1];
        if (row < 1 || row > rows || listed[static_cast<std::size_t>(row)])
            break;
        listed[static_cast<std::size_t>(row)] = true;
        ++position;
    }
    return position;
}

// The mark when it is certain, nothing while more tasks must be asked.
std::optional<int> refinedMark(SessionContext& session) {
    auto& h = session.model.header;
    auto& state = session.state;
    const double P = shareOf(state);
    const float p = static_cast<float>(P * 100.0);
    // sigma is recomputed on every call over the current col_vop positions, so it grows with the
    // list during refinement.
    state.sigma = spreadOfResult(session.memory.Sred_otv, state.Nom_vop, h.col_vop, P);
    // Only the first decision looks for room to extend; N_max is cut down to the last usable
    // position, so startRefinement and the later checks against nt use that limit.
    if (!state.Utoch) {
        const int last = lastRefinementPosition(session);
        if (h.col_vop <= 0 || last <= h.col_vop)
            return plainMark(p, h.Porog); // no task left to refine with
        h.N_max = last;
    }
    // For example, with Porog 50, 70 and 85 and p 68, the nearest threshold is mark 4. If
    // thresholdSide says the result lies below 0.70, the mark drops to 3; if it says above, it
    // stays 4.
    int m = nearestThreshold(p, h.Porog);
    const int d =
        thresholdSide({P, state.sigma, h.N_pmin}, h.Porog[static_cast<std::size_t>(m)] / 100.0f);
    if (d == -1)
        m -= 1;
    // The last task, or the time is up while refining: the thresholds decide.
    if (state.nt == h.N_max || (state.Utoch && h.time <= 0))
        return plainMark(p, h.Porog);
    // When the side is still 0 and tasks remain, nullopt tells grade to ask more.
    if (d != 0)
        return m;
    return std::nullopt;
}

// Hides the task controls and shows the refinement message, with a locked window's always-on-top
// lifted only while the message is open.
void startRefinement(SessionContext& session) {
    auto& h = session.model.header;
    auto& state = session.state;
    auto& v = session.view;
    hideTaskControls(v);
    const bool locked = session.model.options.Zapret;
    if (locked)
        v.alwaysOnTop = false;
    session.ports.dialogs.message(refinementStartMessage());
    if (locked)
        v.alwaysOnTop = true;
    v.Frame1.visible = true;
    state.Utoch = true;
    // The time grows in proportion to the added tasks. For example, time_ 600, col_vop 20 and
    // N_max 25 add 600 × 5 / 20 = 150. This must come before col_vop is raised, since it divides
    // by the old count.
    h.time += h.time_ * static_cast<float>(h.N_max - h.col_vop) / static_cast<float>(h.col_vop);
    h.col_vop = h.N_max;
    state.end_test1 = 0;
    state.end_test = 0;
    state.Dan_otv = false;
}

// Compares with topThreshold, so for a slide test a run needs at least 99 % rather than 100 %.
bool faultless(const SessionContext& session) {
    return session.state.col_npav == 0 && gainedPercent(session.state) >= topThreshold(session);
}

// A percentage test gives no mark, so it is never refined; the end of the
// test leaves its percentage to grading when N_max is set.
bool refines(const testfile::TestHeader& h) {
    return h.N_max != 0 && !testfile::isPercentageTest(h);
}

// For example, 72.5 % gives txt_2 "72.5%" and end_test1 72, since half rounds to the even
// neighbour.
void takePercentage(SessionContext& session) {
    const float p = gainedPercent(session.state);
    session.model.header.txt_2 = oneDecimalText(p, session.state.separator) + u'%';
    session.state.end_test1 = static_cast<int>(text::roundHalfEven(static_cast<double>(p)));
    session.state.end_test = 0;
}

// Only a refining test takes mark 5 and its texts. Any other test keeps its txt_2, for example the
// percentage set by takePercentage. The result is saved before the congratulation window is shown.
void congratulate(SessionContext& session) {
    auto& h = session.model.header;
    auto& state = session.state;
    if (refines(h)) {
        state.end_test1 = 5;
        takeMarkTexts(h, 5);
        state.end_test = 0;
    }
    closeAfterFaultlessRun(session);
    saveResult(session);
    session.ports.windows.showCongratulation(congratulationRequest(session));
}

} // namespace

void takeMarkTexts(testfile::TestHeader& h, int mark) {
    switch (mark) {
    case 3:
        h.txt_2 = h.txt_3;
        h.com_2 = h.com_3;
        break;
    case 4:
        h.txt_2 = h.txt_4;
        h.com_2 = h.com_4;
        break;
    case 5:
        h.txt_2 = h.txt_5;
        h.com_2 = h.com_5;
        break;
    default:
        break;
    }
}

float laplas(float& t) {
    const double a = std::fabs(static_cast<double>(t));
    // The function is odd, so it is computed for |t| and the sign is put back at the end.
    const double sign = t < 0 ? -1.0 : 1.0;
    // The caller's t is overwritten, so it no longer holds the signed value after the call.
    t = static_cast<float>(a);
    // From 5 on, the value is taken as its limit 0.5.
    if (a >= 5)
        return static_cast<float>(0.5 * sign);
    // The series starts from its i = 0 term, a, and then adds terms a^(2i+1) / ((2i+1)·2^i·i!)
    // with alternating signs.
    const int n = seriesTerms(a);
    double S = a;
    double factorial = 1;
    for (int i = 1; i <= n; ++i) {
        factorial *= i;
        const double term = std::pow(a, 2 * i + 1) / ((2 * i + 1) * std::pow(2.0, i) * factorial);
        S += (i % 2 == 0) ? term : -term;
    }
    const double v = S / std::sqrt(6.283184);
    // The cap keeps truncation error from passing 0.5 before the sign is restored; t = −1 gives
    // about −0.3413.
    return static_cast<float>(std::min(v, 0.5) * sign);
}

void prepareThresholds(SessionContext& session) {
    const auto& h = session.model.header;
    auto& memory = session.memory;
    auto& state = session.state;
    memory.Porog_txt3 = text::singleText(h.Porog[3], state.separator);
    memory.Porog_txt4 = text::singleText(h.Porog[4], state.separator);
    memory.Porog_txt5 = text::singleText(h.Porog[5], state.separator);
    // temp_p keeps the top threshold before the slide adjustment; the slide animation shows it as
    // the requirement.
    state.temp_p = memory.Porog_txt5;
    // A slide test needs the top mark below 100 % to hand a result back.
    if (state.nom_slade != 0 && text::toSingle(memory.Porog_txt5, state.separator) == 100.0f)
        memory.Porog_txt5 = QStringLiteral("99");
    // The panel tip lists the three thresholds only for tests that give marks.
    if (!testfile::isPercentageTest(h)) {
        session.view.panel(1).toolTip = h.txt_5 + u' ' + memory.Porog_txt5 + QStringLiteral("%  ") +
                                        h.txt_4 + u' ' + memory.Porog_txt4 + QStringLiteral("% ") +
                                        h.txt_3 + QStringLiteral("  ") + memory.Porog_txt3 + u'%';
    }
    session.view.panel(3).toolTip = QStringLiteral("Оставшееся время");
    // col_npav starts at zero for each test; faultless and repeatOffer read it at the end.
    state.col_npav = 0;
}

void showInformation(SessionContext& session) {
    // A test started from a slide opens without the information screen.
    if (session.state.nom_slade != 0)
        return;
    const ports::Message message = informationMessage(session);
    // Help opens beside the message; the message comes back so it is still read.
    while (session.ports.dialogs.message(message) == ports::Answer::Help)
        session.ports.help.show(QStringLiteral("Help.chm"), 0);
}

void grade(SessionContext& session) {
    auto& h = session.model.header;
    auto& state = session.state;
    // This runs before the faultless check, so a congratulated percentage test already shows its
    // percentage as txt_2.
    if (testfile::isPercentageTest(h) && h.N_max != 0)
        takePercentage(session);
    if (faultless(session)) {
        congratulate(session);
        return;
    }
    // The offer is built before refinement changes the header.
    const RepeatOffer offer = repeatOffer(session);
    if (refines(h)) {
        const auto mark = refinedMark(session);
        if (!mark) {
            // startRefinement runs only once; while refining, an undecided result just returns and
            // the clock asks the next task.
            if (!state.Utoch)
                startRefinement(session);
            return; // the clock shows the next task
        }
        state.end_test = 0;
        state.end_test1 = *mark;
        takeMarkTexts(h, *mark);
    }
    // closeGradedTest clears N_max, so refines is false for this header afterwards.
    closeGradedTest(session);
    saveResult(session);
    // Only Yes sets povtor to 1; saveResult skips saving only from 2 on.
    if (session.ports.dialogs.message(resultMessage(session, offer)) == ports::Answer::Yes)
        state.povtor = 1;
}

void slideEnding(SessionContext& session) {
    auto& h = session.model.header;
    auto& state = session.state;
    // The top mark is judged by comparing texts, so a mark whose name equals txt_5 counts as top.
    // temp_pp then also picks the hit or miss clip in animationRequest.
    const bool topMark = h.txt_2 == h.txt_5;
    state.temp_pp = topMark ? QStringLiteral("OK!") : QStringLiteral("СОВЕТУЮ ЕЩЁ ПОРАБОТАТЬ ");
    session.ports.windows.showAnimation(animationRequest(session));
    updateStatistics(session);
    reportSaveFailure(session, handBack(session.env.tempFolder, topMark, state.nom_slade_no));
    journalEnd(session);
    session.quitRequested = true;
}

} // namespace kx::flow
