#pragma once
// The main window with no test open: the state start-up left, the layout
// indicator kept current and switched on a click. Opening a test, the last
// result and the About window are not part of it; they arrive with the test
// session, which takes this one's place.
#include "core/ports/keyboard_layout.h"
#include "core/shell/main_window_session.h"
#include "core/shell/startup.h"

namespace kx::shell {

class IdleSession final : public MainWindowSession {
public:
    IdleSession(Startup startup, ScreenFacts screen, ports::KeyboardLayout& keyboard);

    const view::MainWindowView& view() const override { return current.view; }
    const ShellState& state() const { return current.state; }

    void okClicked() override {}
    void reportClicked() override {}
    void aboutClicked() override {}
    void statusPanelClicked(int panel) override;
    void tick() override;
    std::optional<view::Rect> resized() override;

private:
    void showLayout();

    Startup current;
    ScreenFacts screen;
    ports::KeyboardLayout& keyboard;
    bool Zapret = false; // a test that locks the window is never open here
};

// Panel 4 reacts only while it shows a layout code.
bool isLayoutPanelText(const QString& text);

} // namespace kx::shell
