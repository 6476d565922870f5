#pragma once
// What a screen reader is told about the main window's controls whose
// on-screen form says nothing to it: pictures, the time left, the result
// bar and the large mark. Built from the view alone, so that the widgets
// only hand the texts on.
#include "core/view/main_window_view.h"

#include <QString>
#include <array>

namespace kx::view {

struct AccessibleText {
    QString name;
    QString description;
    bool operator==(const AccessibleText&) const = default;
};

// A control read as a number that changes: the text and the number.
struct AccessibleValue {
    AccessibleText text;
    double value = 0;
    bool operator==(const AccessibleValue&) const = default;
};

struct AccessibleTexts {
    AccessibleText Picture1;
    // Option pictures, and the option buttons or boxes that carry no text
    // of their own because their option is a picture.
    std::array<AccessibleText, optionCount> Picture2;
    std::array<QString, optionCount> optionNames;
    AccessibleValue timeLeft;  // status panel 3, in seconds
    AccessibleValue resultBar; // the share of the test's points answered, in per cent
    AccessibleText mark;       // Label2
    bool operator==(const AccessibleTexts&) const = default;
};

AccessibleTexts accessibleTexts(const MainWindowView& view);

// Each text alone, so that only those whose view data changed are built
// again. Every one reads `language` and the fields named beside it.
AccessibleText
pictureAccessibleText(const MainWindowView& view); // Picture1, pictureInput, Picture3
AccessibleText optionPictureText(const MainWindowView& view, std::size_t i); // Picture2[i]
QString optionAccessibleName(const MainWindowView& view,
                             std::size_t i);                // Picture2[i], Ch[i], Opt[i]
AccessibleValue timeLeftValue(const MainWindowView& view);  // secondsLeft, panels
AccessibleValue resultBarValue(const MainWindowView& view); // Shape
AccessibleText markText(const MainWindowView& view);        // Label2

// The title of a picture file: its name without folder and extension.
QString pictureTitle(const QString& path);

} // namespace kx::view
