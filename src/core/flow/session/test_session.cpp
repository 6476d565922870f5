/*
 * Runs the session behind the main window. The constructor copies the startup view and state into
 * the SessionContext. start warns about the temp folder, finishes an unfinished run and, when a
 * command line was given, presses OK itself. Each event handler forwards to its flow procedure
 * only while no quit is requested. Closing goes through closeRequested and then closing.
 * terminated runs the closing steps without asking and sets quitRequested, so later events do
 * nothing.
 */
#include "core/flow/session/test_session.h"

#include "core/flow/answering/room.h"
#include "core/flow/clock/room.h"
#include "core/flow/grading/room.h"
#include "core/flow/opening/room.h"
#include "core/flow/presentation/room.h"
#include "core/flow/session/spelling_check.h"
#include "core/flow/session/window_shell.h"

namespace kx::flow {

TestSession::TestSession(SessionPorts ports, Environment environment, const shell::Startup& startup)
    : session(ports) {
    session.env = std::move(environment);
    session.view = startup.view;
    const auto& started = startup.state;
    // The command line counts as given when com_line is nonzero; nom_slade carries the slide
    // number through.
    setProgramStart(session.state, started.separator, started.language,
                    started.commandLine.com_line != 0, started.commandLine.nom_slade);
    session.view.language = started.language;
    session.state.FileName_ = started.FileName_;
    session.dialogFileName = started.commandLine.fileName;
    // last_layout starts as the text status panel 4 already shows, the panel that holds the
    // keyboard layout code.
    session.memory.last_layout = session.view.panel(4).text;
}

TestSession::~TestSession() {
    journalEnd(session);
}

void TestSession::start() {
    if (!session.env.tempFolderMessage.isEmpty()) {
        ports::Message message;
        message.title = QStringLiteral("Kontrolix");
        message.text = session.env.tempFolderMessage;
        message.icon = ports::Icon::Warning;
        session.ports.dialogs.message(message);
    }
    // An unfinished previous run is settled before any test can open; with com_line set, the
    // simulated OK opens the named test without user input.
    finishUnfinishedRun(session);
    if (session.state.com_line)
        okClicked();
}

void TestSession::okClicked() {
    if (!acting())
        return;
    // OK opens a test when none is open; with one open it books the answer instead.
    if (session.state.data_open) {
        // An answer already booked waits for the clock to move on; Enter
        // pressed meanwhile must not book it twice.
        if (!session.state.Dan_otv)
            okAction(session);
    } else
        openTest(session);
}

void TestSession::reportClicked() {
    if (!acting())
        return;
    // Command2 serves as both Cancel and Report, and its caption decides which action runs.
    if (session.view.Command2.caption == u"Отмена")
        cancelClicked(session);
    else
        showLastResult(session);
}

void TestSession::statusPanelClicked(int panel) {
    if (acting())
        statusPanelClick(session, panel);
}

void TestSession::tick() {
    if (!acting())
        return;
    // image2Ticks counts down once per tick, and Image2 hides on the tick that reaches zero, e.g.
    // 10 ticks after queryUnload set it; a count of zero is left untouched.
    if (session.memory.image2Ticks > 0 && --session.memory.image2Ticks == 0)
        session.view.Image2.visible = false;
    flow::tick(session);
}

void TestSession::matchingTimeLeft(float seconds) {
    if (acting())
        showMatchingTimeLeft(session, seconds);
}

std::optional<view::Rect> TestSession::resized() {
    // The window is constrained only while Zapret is set and a test is open.
    return shell::Form_Resize(session.model.options.Zapret && session.state.data_open,
                              session.env.screen);
}

void TestSession::optionClicked(int index) {
    if (acting())
        flow::optionClicked(session, index);
}

void TestSession::optionDoubleClicked(int index) {
    if (acting())
        flow::optionDoubleClicked(session, index);
}

void TestSession::checkBoxClicked(int index) {
    if (acting())
        flow::checkBoxClicked(session, index);
}

void TestSession::optionPictureClicked(int index) {
    if (acting())
        flow::optionPictureClicked(session, index);
}

void TestSession::optionPictureDoubleClicked(int index) {
    if (acting())
        flow::optionPictureDoubleClicked(session, index);
}

void TestSession::textBoxMouseDown() {
    if (acting())
        flow::textBoxMouseDown(session);
}

void TestSession::textBoxKeyPressed(int keyCode) {
    if (!acting())
        return;
    flow::textBoxKeyPressed(session, keyCode);
    // Each key reaches the text-box handler first and then the general key handler.
    flow::keyPressed(session, keyCode); // the box passes the navigation keys on
}

void TestSession::textBoxEdited(const QString& text) {
    if (acting())
        flow::textBoxEdited(session, text);
}

void TestSession::aboutClicked() {
    if (acting())
        flow::showAbout(session);
}

void TestSession::spellingClicked() {
    if (acting())
        flow::spellingClicked(session);
}

void TestSession::pictureMouseDown(double xTwips, double yTwips) {
    if (acting())
        flow::pictureMouseDown(session, xTwips, yTwips);
}

void TestSession::pictureSpacePressed(double xTwips, double yTwips) {
    if (acting())
        flow::pictureSpacePressed(session, xTwips, yTwips);
}

void TestSession::previousClicked() {
    if (acting())
        previousTask(session);
}

void TestSession::nextClicked() {
    if (acting())
        nextTask(session);
}

void TestSession::keyPressed(int keyCode) {
    if (acting())
        flow::keyPressed(session, keyCode);
}

void TestSession::countUpTick() {
    if (acting())
        flow::countUpTick(session);
}

bool TestSession::closeRequested() {
    // Once a quit is requested the window closes without asking; otherwise queryUnload decides,
    // and it may ask, refuse or show an image.
    return session.quitRequested || queryUnload(session);
}

void TestSession::closing() {
    // A rule that ended the program has written what it had to: closing the
    // window adds no broken-off record or hand-back file of its own.
    if (session.quitRequested) {
        // Only the media is closed and the journal ended; unload is skipped.
        session.ports.media.close();
        journalEnd(session);
        return;
    }
    unload(session);
}

void TestSession::terminated() {
    // A second terminate does nothing, because quitRequested is already set; setting it after
    // closeWithoutQuestion makes later events no-ops and lets closing skip unload.
    if (session.quitRequested)
        return;
    closeWithoutQuestion(session);
    session.quitRequested = true;
}

} // namespace kx::flow
