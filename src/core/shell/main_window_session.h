#pragma once
// What the main window's widgets talk to: they draw view() and forward every
// user action and timer tick here. The session of a running test implements
// this; until a test is open IdleSession does.
#include "core/view/main_window_view.h"

#include <optional>

namespace kx::shell {

class MainWindowSession {
public:
    virtual ~MainWindowSession() = default;
    virtual const view::MainWindowView& view() const = 0;

    virtual void okClicked() = 0;     // Command1_Click
    virtual void reportClicked() = 0; // Command2_Click
    virtual void aboutClicked() = 0;  // Command3_Click
    // StatusBar1_PanelClick, panels numbered from 1.
    virtual void statusPanelClicked(int panel) = 0;
    // Timer1, every 300 ms.
    virtual void tick() = 0;
    // Form_Resize: the geometry the window must take back, if any.
    virtual std::optional<view::Rect> resized() = 0;
};

} // namespace kx::shell
