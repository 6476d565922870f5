#include "core/flow/clock/clock_end.h"

#include "core/flow/grading/room.h"

namespace kx::flow::clock {
namespace {

void restoreIdleWindow(view::MainWindowView& v) {
    v.Command1.visible = true;
    v.Command2.visible = true;
    v.Command2.caption = QStringLiteral("&Report");
    v.Command2.geometry.top = v.Command1.geometry.top;
    v.Command2.toolTip = QStringLiteral("Результат последнего тестирования");
    v.panel(2).text.clear();
    v.panel(1).text.clear();
    v.Command1.toolTip = QStringLiteral("Выбор");
}

// The mark runs up in large digits on Label2 (Timer2).
void startCountUp(SessionContext& session) {
    session.state.x_lab = 1;
    session.view.Label2.caption = QStringLiteral("0");
    session.view.Label2.visible = true;
}

} // namespace

void closeTestDisplay(SessionContext& session) {
    view::MainWindowView& v = session.view;
    v.Frame1.visible = false;
    for (auto& marker : v.Picture3)
        marker.visible = false;
    for (auto& marker : v.Picture4)
        marker.visible = false;
    v.ComNext.visible = false;
    v.ComPrev.visible = false;
    v.MMControlCDPlayer.visible = false;
    v.caption = view::startCaption();
    markClosed(session.state);
    v.Command1.enabled = true;
}

void finishEndedTest(SessionContext& session) {
    restoreIdleWindow(session.view);
    updateStatistics(session);
    if (session.model.header.Protokol)
        writeProtocol(session);
    if (session.state.povtor < 2)
        startCountUp(session);
    // The repeat pass goes on in the same journal; anything else is done.
    if (session.state.povtor == 1)
        startRepeatPass(session);
    else
        journalEnd(session);
}

void gradeAndFinish(SessionContext& session) {
    grade(session);
    // Refinement asks further tasks: the test goes on.
    if (session.quitRequested || session.state.data_open)
        return;
    finishEndedTest(session);
}

} // namespace kx::flow::clock
