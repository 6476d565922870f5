#pragma once
// The session behind the main window: owns everything the program keeps
// about its test and turns each forwarded event into the procedure of the
// running test that handles it.
#include "core/flow/record/room.h"
#include "core/shell/main_window_session.h"
#include "core/shell/startup.h"

namespace kx::flow {

class TestSession final : public shell::MainWindowSession {
public:
    TestSession(SessionPorts ports, Environment environment, const shell::Startup& startup);
    // An orderly end has written the run's files (closing, a rule that ended
    // the program, a signal): its journal goes. A killed program never gets here.
    ~TestSession() override;
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    // The test named on the command line is opened at once.
    void start();

    SessionContext& context() { return session; }
    const SessionContext& context() const { return session; }

    const view::MainWindowView& view() const override { return session.view; }
    void okClicked() override;
    void reportClicked() override;
    void aboutClicked() override;
    void statusPanelClicked(int panel) override;
    void tick() override;
    void matchingTimeLeft(float seconds) override;
    std::optional<view::Rect> resized() override;

    void optionClicked(int index) override;
    void optionDoubleClicked(int index) override;
    void checkBoxClicked(int index) override;
    void optionPictureClicked(int index) override;
    void optionPictureDoubleClicked(int index) override;
    void textBoxMouseDown() override;
    void textBoxKeyPressed(int keyCode) override;
    void textBoxEdited(const QString& text) override;
    void spellingClicked() override;
    void pictureMouseDown(double xTwips, double yTwips) override;
    void pictureSpacePressed(double xTwips, double yTwips) override;
    void previousClicked() override;
    void nextClicked() override;
    void keyPressed(int keyCode) override;
    void countUpTick() override;
    bool countingUp() const override { return acting() && session.state.x_lab != 0.0f; }
    bool closeRequested() override;
    void closing() override;
    // The system asks the program to end: the closing steps run at once and
    // the program ends without asking.
    void terminated();
    bool quitRequested() const override { return session.quitRequested; }

private:
    // Actions are taken only while the program is not ending.
    bool acting() const { return !session.quitRequested; }

    SessionContext session;
};

} // namespace kx::flow
