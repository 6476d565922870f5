#pragma once
// What the main window Form1 shows: every control's caption, tooltip,
// visibility, enabled and checked state, geometry in twips, font and colours.
// The core sets these fields (start-up, and later presenting, answering and
// scoring); the widgets only draw them.
#include "core/text/language.h"
#include "core/view/twips.h"

#include <QString>
#include <array>

namespace kx::view {

inline constexpr int twipsPerInch = 1440;

// What the answer box Text1 reads until the person types.
inline QString textPrompt() {
    return QStringLiteral("Введите ответ");
}

// The caption of the window while no test is on screen.
inline QString startCaption() {
    return QStringLiteral("Контроликс");
}

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb lightGrey{192, 192, 192};

// Family names as the window was designed; the widgets map them to fonts that
// exist on the machine.
struct Font {
    QString family = QStringLiteral("MS Sans Serif");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

struct Control {
    QString caption;
    QString toolTip;
    bool visible = true;
    bool enabled = true;
    bool checked = false; // option buttons and check boxes
    Rect geometry;        // relative to the control's container
    Font font;
    Rgb foreColor = black;
    Rgb backColor = lightGrey;
    bool transparent = false; // labels and shapes drawn without a background
    QString picture;          // full path of a picture shown in it, empty for none
    bool stretch = false;     // images: stretch the picture over the control
    bool operator==(const Control&) const = default;
};

struct StatusPanel {
    QString text;
    QString toolTip;
    bool operator==(const StatusPanel&) const = default;
};

inline constexpr int optionCount = 12;     // Opt, Ch, L, Picture2, Picture4
inline constexpr int greenMarkerCount = 6; // Picture3
inline constexpr int statusPanelCount = 5;
inline constexpr int resultBarParts = 3; // Shape

// What a click or the Space key on Picture1 does: set a point, give the
// answer, or nothing when the picture only illustrates the task.
enum class PictureInput { None, Points, Click };

// Containment is fixed by the window's design: Label1, Picture1, Opt, Ch, L
// and Text1 lie in Frame1 and Shape1 lies in Picture1; everything else lies on
// the window, so its geometry is in window coordinates.
struct MainWindowView {
    QString caption;
    Rgb backColor = lightGrey;
    Rect geometry; // the whole window including its title bar, on the screen
    bool alwaysOnTop = false;

    Control Frame1;
    Control Label1;
    Control Picture1;
    Control Shape1;
    std::array<Control, optionCount> Opt;
    std::array<Control, optionCount> Ch;
    std::array<Control, optionCount> L;
    Control Text1;
    std::array<Control, optionCount> Picture2;
    std::array<Control, greenMarkerCount> Picture3;
    std::array<Control, optionCount> Picture4;
    Control Command1; // "&OK", the default button
    Control Command2; // "&Report", the cancel button
    Control Command3; // "&About"
    Control ComPrev;
    Control ComNext;
    Control Command23;
    Control MMControlCDPlayer;
    Control StatusBar1;
    std::array<StatusPanel, statusPanelCount> panels;
    Control ProgressBar1;
    int progressValue = 0; // 0 to 100
    std::array<Control, resultBarParts> Shape;
    Control Label2;
    Control Image1;
    Control Image2;
    bool busy = false; // the hourglass pointer: a protocol is being written
    PictureInput pictureInput = PictureInput::None;
    int secondsLeft = -1;                              // of the running test; -1 while no time runs
    text::Language language = text::Language::Russian; // of the program's own texts

    // Panels are numbered from 1, as the program addresses them.
    // The control that is to take the input focus ("Text1", "Command1",
    // "Command2"): the widgets move the focus each time focusRequests grows,
    // and a Text1 focus also selects Text1SelLength characters from Text1SelStart.
    QString focusControl;
    int focusRequests = 0;
    int Text1SelStart = 0;
    int Text1SelLength = 0;

    bool operator==(const MainWindowView&) const = default;

    StatusPanel& panel(int number) { return panels.at(static_cast<std::size_t>(number - 1)); }
    const StatusPanel& panel(int number) const {
        return panels.at(static_cast<std::size_t>(number - 1));
    }
};

// The window as designed, before start-up fits it to the screen.
MainWindowView designView();

} // namespace kx::view
