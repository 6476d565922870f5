#pragma once
// What start-up needs to know about the screen, the program's folder and the
// keyboard, measured with Qt.
#include "core/ports/keyboard_layout.h"
#include "core/shell/startup.h"
#include "ui/twips.h"

class QScreen;

namespace kx::ui {

shell::ScreenFacts measureScreen(const QScreen* screen, const TwipsScale& scale);

// ktx.jpg and ktx.gif of the folder with their sizes in twips.
shell::BackgroundPictures findBackground(const QString& programFolder, const TwipsScale& scale);

shell::StartupInputs gatherStartupInputs(const QString& programFolder, const QString& commandLine,
                                         const ports::KeyboardLayout& keyboard,
                                         const QScreen* screen);

} // namespace kx::ui
