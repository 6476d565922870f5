#include "core/flow/clock_start.h"

#include "core/flow/clock_end.h"
#include "core/flow/grading.h"
#include "core/flow/task_list.h"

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

} // namespace

void readBackCarriedOver(SessionContext& session) {
    testfile::TestHeader& header = session.model.header;
    if (!header.ReTest)
        return;
    const QString workbook = session.state.FilenamePath + session.state.Protok;
    if (!fileExists(workbook + QStringLiteral(".xls")) &&
        !fileExists(workbook + QStringLiteral(".xlsx"))) {
        header.ReTest = false;
        return;
    }
    // The earlier workbook cannot be read back yet: the test starts without
    // carried-over tasks rather than not at all.
    header.ReTest = false;
}

bool startTest(SessionContext& session) {
    session.view.ProgressBar1.visible = false;
    // The mark of the previous test (or the 0 of a broken-off one) goes.
    session.view.Label2.visible = false;
    session.state.x_lab = 0;
    session.memory.countUpTicks = 0;
    resetAtStart(session.state);
    readBackCarriedOver(session);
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
    showInformation(session);
    if (session.model.options.Zapret)
        session.view.alwaysOnTop = true;
    session.view.Command1.toolTip.clear();
    session.view.Frame1.visible = true;
    return true;
}

} // namespace kx::flow::clock
