#pragma once
// What the main window's widgets talk to: they draw view() and forward every
// user action and timer tick here. The session of a running test implements
// this, with a test open or not.
#include "core/view/main_window_view.h"

#include <QString>
#include <optional>

namespace kx::shell {

class MainWindowSession {
public:
    virtual ~MainWindowSession() = default;
    virtual const view::MainWindowView& view() const = 0;

    virtual void okClicked() = 0;     // Command1_Click
    virtual void reportClicked() = 0; // Command2_Click ("&Report" or "Отмена")
    virtual void aboutClicked() = 0;  // Command3_Click
    // StatusBar1_PanelClick, panels numbered from 1.
    virtual void statusPanelClicked(int panel) = 0;
    // Timer1, every 300 ms.
    virtual void tick() = 0;
    // The matching window's timer has counted the test's time down to
    // `seconds`; the clock above holds still while that window is open.
    virtual void matchingTimeLeft(float) {}
    // Form_Resize: the geometry the window must take back, if any.
    virtual std::optional<view::Rect> resized() = 0;

    // The answer controls and navigation of a running test.
    virtual void optionClicked(int) {}
    virtual void optionDoubleClicked(int) {}
    virtual void checkBoxClicked(int) {} // the box's tick has been toggled
    virtual void optionPictureClicked(int) {}
    virtual void optionPictureDoubleClicked(int) {}
    virtual void textBoxMouseDown() {}
    virtual void textBoxKeyPressed(int) {} // before the key reaches the box
    virtual void textBoxEdited(const QString&) {}
    virtual void spellingClicked() {}                   // Command23_Click
    virtual void pictureMouseDown(double, double) {}    // twips relative to Picture1
    virtual void pictureSpacePressed(double, double) {} // the cross-hair's place, likewise
    virtual void previousClicked() {}
    virtual void nextClicked() {}
    virtual void keyPressed(int) {} // Windows key codes: Page Up 33, Page Down 34
    // Timer2, every 70 ms while countingUp(): the count-up of the mark.
    virtual void countUpTick() {}
    virtual bool countingUp() const { return false; }
    // Form_QueryUnload: true when the window may close; Form_Unload follows.
    virtual bool closeRequested() { return true; }
    virtual void closing() {}
    // A rule ended the program (slide paths, the clock set back).
    virtual bool quitRequested() const { return false; }
};

} // namespace kx::shell
