/*
 * Starts a run on the first tick after a test is opened. startTest clears the shown mark and the
 * run state and reads back tasks carried over from the previous protocol. It then forms the task
 * list and, on success, prepares the thresholds, opens the journal and shows the information
 * screen. readBackCarriedOver can end the program through quitRequested, so startTest checks that
 * flag before forming the list; a list that cannot be formed returns the window to idle.
 */
#include "core/flow/clock/clock_start.h"

#include "core/flow/clock/clock_end.h"
#include "core/flow/grading/room.h"
#include "core/flow/task_list/room.h"
#include "core/results/protocol_readback.h"
#include "core/results/workbook_failure.h"

#include <QFileInfo>

namespace kx::flow::clock {
namespace {

bool fileExists(const QString& path) {
    return QFileInfo::exists(path);
}

// The list could not be formed; its cause has been shown.
void returnToIdle(SessionContext& session) {
    closeTestDisplay(session);
    view::MainWindowView& v = session.view;
    v.Command1.visible = true;
    v.Command1.toolTip = QStringLiteral("Выбор");
    v.Command2.visible = true;
    v.Command2.caption = QStringLiteral("&Report");
    v.panel(1).text = QStringLiteral("Готово");
}

ports::Message sameDayRetestMessage() {
    ports::Message message;
    message.text = QStringLiteral("Сожалею, но повторное прохождение теста сегодня невозможно.");
    message.title = QStringLiteral("Повторный запуск");
    message.icon = ports::Icon::Error;
    return message;
}

ports::Message unreadablePreviousProtocol(const QString& path, const QString& cause) {
    ports::Message message;
    message.title = QStringLiteral("Повторный запуск");
    message.icon = ports::Icon::Warning;
    message.text = QStringLiteral("Протокол предыдущего тестирования ") + path +
                   QStringLiteral(" прочитать не удалось") +
                   (cause.isEmpty() ? QStringLiteral(" (в ячейке A5 нет даты начала тестирования)")
                                    : QStringLiteral(": ") + cause) +
                   QStringLiteral(".\nТест начнётся без заданий, перенесённых из него.");
    return message;
}

} // namespace

void readBackCarriedOver(SessionContext& session) {
    testfile::TestHeader& header = session.model.header;
    if (!header.ReTest)
        return;
    RunState& state = session.state;
    const QString path = results::previousProtocolPath(state.FilenamePath, state.Protok);
    // An empty path means there is no previous protocol to read, so the test runs without
    // carry-over.
    if (path.isEmpty()) {
        header.ReTest = false;
        return;
    }
    const ports::WorkbookRead read =
        session.ports.workbooks.read(path, results::lastReadBackSheetRow, results::readBackColumns);
    const auto startedAt =
        read.content ? results::startOfPreviousTest(read.content->text(5, 0)) : std::nullopt;
    // No workbook content and no start date both lead to the warning.
    if (!startedAt) {
        // Rather than no test at all, the test without the carry-over.
        session.ports.dialogs.message(unreadablePreviousProtocol(
            path, read.content ? QString() : results::workbookFailureReason(read)));
        header.ReTest = false;
        return;
    }
    // A previous test on the same day refuses the retest and ends the program instead of starting
    // it.
    if (results::isSameDayRetest(*startedAt, session.ports.clock.now())) {
        session.ports.dialogs.message(sameDayRetestMessage());
        session.quitRequested = true;
        return;
    }
    // Rows 1 to maxCarriedOver of column 4 and of Vop_retest are cleared before the imperfect
    // tasks are listed into column 4 after col_npav.
    for (int row = 1; row <= maxCarriedOver; ++row) {
        state.Protok_tab[4][static_cast<std::size_t>(row)].clear();
        state.Vop_retest[static_cast<std::size_t>(row)] = 0;
    }
    for (const QString& task : results::imperfectTasks(*read.content)) {
        state.col_npav += 1;
        state.Protok_tab[4][static_cast<std::size_t>(state.col_npav)] = task;
    }
}

bool startTest(SessionContext& session) {
    session.view.ProgressBar1.visible = false;
    // The mark of the previous test (or the 0 of a broken-off one) goes.
    session.view.Label2.visible = false;
    // x_lab and the tick count go to 0, so a count-up still running stops.
    session.state.x_lab = 0;
    session.memory.countUpTicks = 0;
    resetAtStart(session.state);
    readBackCarriedOver(session);
    if (session.quitRequested)
        return false;
    // fileExists lets the forming check illustration files on disk.
    const FormingOutcome outcome = formTaskList(session.model, session.state, session.ports.random,
                                                session.ports.dialogs, fileExists);
    if (outcome == FormingOutcome::EndProgram) {
        session.quitRequested = true;
        return false;
    }
    if (outcome == FormingOutcome::NotStarted) {
        returnToIdle(session);
        return false;
    }
    prepareThresholds(session);
    journalStart(session);
    showInformation(session);
    // Zapret keeps the window on top during the test; timeIsUp releases it.
    if (session.model.options.Zapret)
        session.view.alwaysOnTop = true;
    session.view.Command1.toolTip.clear();
    session.view.Frame1.visible = true;
    return true;
}

} // namespace kx::flow::clock
