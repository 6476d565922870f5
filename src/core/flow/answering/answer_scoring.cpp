#include "core/flow/answering/answer_scoring.h"

#include "core/flow/answering/answer_reading.h"
#include "core/flow/answering/answer_texts.h"
#include "core/flow/answering/feedback.h"
#include "core/flow/answering/scoring_booking.h"
#include "core/flow/answering/scoring_record.h"
#include "core/scoring/score.h"
#include "core/tasks/task_row.h"
#include "core/text/numbers.h"

#include <QFileInfo>

namespace kx::flow {
namespace {

using tasks::TaskType;

// Where the answered task's controls go until the next task lays them out:
// below the visible part of the frame.
constexpr int clearedTop = 5600;
constexpr int clearedOptions = 6;

// The answer on screen is read once, scored by the task row alone, and what
// the protocol and the review keep of it is written. Matching keeps the score
// its window worked out; a picture click is scored at the click.
void scoreAnswerOnScreen(SessionContext& session, int t, TaskType type) {
    const auto& row = session.model.Tab_vop.row(static_cast<std::size_t>(t));
    if (type == TaskType::FreeText)
        session.view.Command23.visible = false;
    if (const std::optional<scoring::Answer> answer = readAnswer(session, type)) {
        session.state.Sum_otv = scoring::score(row, *answer, session.state.separator);
        keepAnswerTexts(session, t, *answer);
    } else if (type != TaskType::Matching) {
        session.state.Sum_otv = 0;
    }
    if (type == TaskType::Ordering)
        session.state.constr_ovt.clear();
}

void writeProtocolRow(SessionContext& session, int t) {
    if (!session.model.header.Protokol)
        return;
    writeProtocolColumns(session, t);
    session.state.P_num += 1;
}

void markAnswered(SessionContext& session) {
    session.state.Otv_flag[static_cast<std::size_t>(session.state.nt)] = true;
}

void clearTaskDisplay(view::MainWindowView& v) {
    v.Label1.geometry.top = clearedTop;
    for (int i = 0; i < clearedOptions; ++i) {
        const auto n = static_cast<std::size_t>(i);
        v.Opt[n].geometry.top = clearedTop;
        v.Opt[n].checked = false;
        v.Ch[n].geometry.top = clearedTop;
        v.Ch[n].checked = false;
    }
    v.Text1.geometry.top = clearedTop;
    v.Text1.caption = view::textPrompt();
    v.Text1SelStart = 0;
    v.Text1SelLength = static_cast<int>(v.Text1.caption.size());
    v.Command1.enabled = false;
}

void showOkFeedback(SessionContext& session, TaskType type) {
    // The matching window has acknowledged its answer itself.
    if (type == TaskType::Matching || session.state.Sum_otv <= 0)
        return;
    if (!QFileInfo::exists(session.env.programFile(QStringLiteral("ok.gif"))))
        return;
    showAnswerFeedback(session, type);
}

void bookOkAnswer(SessionContext& session, int t, TaskType type) {
    view::MainWindowView& v = session.view;
    v.panel(5).text = QStringLiteral("Справка");
    showOkFeedback(session, type);
    session.ports.media.close();
    for (int i = 0; i < clearedOptions; ++i)
        v.Picture2[static_cast<std::size_t>(i)].visible = false;
    addToAccumulators(session, t);
    writeProtocolRow(session, t);
    v.Command23.visible = false;
    showRunningPercentages(session, 1);
    showResultBar(session);
    session.state.Dan_otv = true;
    clearTaskDisplay(v);
    markAnswered(session);
    journalAnswer(session, t);
}

} // namespace

void okAction(SessionContext& session) {
    const int t = taskRowOnScreen(session);
    if (t == 0)
        return;
    const std::optional<TaskType> type =
        tasks::typeOf(session.model.Tab_vop.row(static_cast<std::size_t>(t)));
    if (!type)
        return;
    scoreAnswerOnScreen(session, t, *type);
    // A task without a maximum (no positive weight) can earn nothing.
    if (session.state.Max_otv == 0.0f)
        session.state.Sum_otv = 0;
    bookOkAnswer(session, t, *type);
}

void scorePictureClick(SessionContext& session, double xTwips, double yTwips) {
    const int t = taskRowOnScreen(session);
    // One click answers the task; a second before the next task is ignored.
    if (t == 0 || session.task.pictureClickTaken)
        return;
    session.task.pictureClickTaken = true;
    RunState& state = session.state;
    const text::DecimalSeparator separator = state.separator;
    const QString X =
        text::singleText(static_cast<float>(xTwips / session.env.twipsPerPixelX), separator);
    const QString Y =
        text::singleText(static_cast<float>(yTwips / session.env.twipsPerPixelY), separator);
    state.Sum_otv = scoring::score(session.model.Tab_vop.row(static_cast<std::size_t>(t)),
                                   clickAnswer(X, Y, separator), separator);

    if (recordsAnswers(session))
        recordedAnswer(session.state, t) = X + u';' + Y;
    setProtocolAnswer(session, QStringLiteral("Указана точка с координатами ") + X +
                                   QStringLiteral(", ") + Y);
    writeProtocolRow(session, t);
    if (state.Sum_otv > 0)
        showAnswerFeedback(session, TaskType::PictureClick);
    addToAccumulators(session, t);
    markAnswered(session);
    journalAnswer(session, t);
    showRunningPercentages(session, 0);
    showResultBar(session);
    state.Dan_otv = true;
    session.view.Label1.geometry.top = clearedTop;
    session.view.Command1.visible = true;
}

} // namespace kx::flow
