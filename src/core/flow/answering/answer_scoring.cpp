#include "core/flow/answering/answer_scoring.h"

#include "core/flow/answering/feedback.h"
#include "core/flow/answering/scoring_booking.h"
#include "core/flow/answering/scoring_record.h"
#include "core/flow/answering/scoring_types.h"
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

// The task row shown at position nt, or 0 when there is none.
int currentRow(const SessionContext& session) {
    const int nt = session.state.nt;
    if (nt < 1 || nt > maxPositions)
        return 0;
    const int t = session.state.Nom_vop[static_cast<std::size_t>(nt)];
    if (t < 1 || t > maxPositions || t > session.model.taskCount())
        return 0;
    return t;
}

void scoreByType(SessionContext& session, int t, TaskType type) {
    switch (type) {
    case TaskType::SingleChoice:
        scoreSingleChoice(session, t);
        break;
    case TaskType::MultipleChoice:
        scoreMultipleChoice(session, t);
        break;
    case TaskType::FreeText:
        scoreFreeText(session, t);
        break;
    case TaskType::Ordering:
        scoreOrdering(session, t);
        break;
    case TaskType::PicturePoints:
        scorePicturePoints(session, t);
        break;
    case TaskType::PictureClick: // scored at the click; OK is hidden then
    case TaskType::Matching:     // scored by the matching window
        break;
    }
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
    v.Text1.caption = QStringLiteral("Введите ответ");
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
}

} // namespace

void okAction(SessionContext& session) {
    const int t = currentRow(session);
    if (t == 0)
        return;
    const std::optional<TaskType> type =
        tasks::typeOf(session.model.Tab_vop[static_cast<std::size_t>(t)]);
    if (!type)
        return;
    // A matching answer keeps the score its window worked out.
    if (*type != TaskType::Matching)
        session.state.Sum_otv = 0;
    scoreByType(session, t, *type);
    // A task without a maximum (no positive weight) can earn nothing.
    if (session.state.Max_otv == 0.0f)
        session.state.Sum_otv = 0;
    bookOkAnswer(session, t, *type);
}

void scorePictureClick(SessionContext& session, double xTwips, double yTwips) {
    const int t = currentRow(session);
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
    const auto whole = [separator](const QString& number) {
        return static_cast<int>(
            text::roundHalfEven(text::toSingle(number, separator).value_or(0.0f)));
    };
    state.Sum_otv = pictureClickScore(session.model.Tab_vop[static_cast<std::size_t>(t)], whole(X),
                                      whole(Y), separator);
    if (state.Max_otv == 0.0f)
        state.Sum_otv = 0;

    if (recordsAnswers(session))
        recordedAnswer(session, t) = X + u';' + Y;
    setProtocolAnswer(session, QStringLiteral("Указана точка с координатами ") + X +
                                   QStringLiteral(", ") + Y);
    writeProtocolRow(session, t);
    if (state.Sum_otv > 0)
        showAnswerFeedback(session, TaskType::PictureClick);
    addToAccumulators(session, t);
    markAnswered(session);
    showRunningPercentages(session, 0);
    showResultBar(session);
    state.Dan_otv = true;
    session.view.Label1.geometry.top = clearedTop;
    session.view.Command1.visible = true;
}

} // namespace kx::flow
