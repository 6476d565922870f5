/*
 * Changes the main window when grading closes a test or pauses it for the refinement message. Both
 * closes hide the task controls and then share backToIdle, which releases a locked window,
 * restores the start caption, marks the state closed and enables Command1.
 */
#include "core/flow/grading/grading_display.h"

namespace kx::flow {
namespace {

// closeGradedTest hides this many Picture2 entries through at(), which throws std::out_of_range if
// Picture2 holds fewer.
constexpr int pictureOptionsShown = 6;

void backToIdle(SessionContext& session) {
    auto& v = session.view;
    v.panel(5).toolTip = QStringLiteral("Щелкните для получения справки");
    endLockedWindow(session);
    v.caption = view::startCaption();
    markClosed(session.state);
    v.Command1.enabled = true;
}

} // namespace

void hideTaskControls(view::MainWindowView& view) {
    view.Frame1.visible = false;
    for (auto& marker : view.Picture3)
        marker.visible = false;
    for (auto& marker : view.Picture4)
        marker.visible = false;
    view.ComNext.visible = false;
    view.ComPrev.visible = false;
    view.MMControlCDPlayer.visible = false;
}

void endLockedWindow(SessionContext& session) {
    if (!session.model.options.Zapret)
        return;
    // With Zapret cleared, a second call does nothing.
    session.model.options.Zapret = false;
    session.view.alwaysOnTop = false;
}

void closeAfterFaultlessRun(SessionContext& session) {
    hideTaskControls(session.view);
    backToIdle(session);
}

void closeGradedTest(SessionContext& session) {
    auto& v = session.view;
    // The limit N_max is cleared along with the display, so a refined test does not keep its
    // extended limit.
    session.model.header.N_max = 0;
    hideTaskControls(v);
    for (int i = 0; i < pictureOptionsShown; ++i)
        v.Picture2.at(static_cast<std::size_t>(i)).visible = false;
    v.Command23.visible = false;
    backToIdle(session);
}

} // namespace kx::flow
