#pragma once
// Form_Load: what the program knows and shows once it has started, before the
// window waits for the person or opens the test named on the command line.
#include "core/shell/command_line.h"
#include "core/shell/window_layout.h"
#include "core/text/language.h"
#include "core/text/numbers.h"
#include "core/view/main_window_view.h"

#include <QLocale>
#include <QString>

namespace kx::shell {

// The members of the main window that start-up sets.
struct ShellState {
    text::DecimalSeparator separator; // Tochka and neTochka
    text::Language language = text::Language::Russian;
    QString FileName_;
    CommandLineTest commandLine; // file name for cdlOpen, com_line, nom_slade
    int Soot_OK = 0;
    int ZapUnload = 0;
};

struct StartupInputs {
    ScreenFacts screen;
    BackgroundPictures pictures;
    QLocale regional;
    QString layoutCode;    // from the keyboard layout port
    QString programFolder; // no final separator
    QString commandLine;   // the arguments after the program's name
};

struct Startup {
    view::MainWindowView view;
    ShellState state;
    // The test named on the command line is to be opened at once (com_line).
    bool openTestNow() const { return state.commandLine.com_line != 0; }
};

// Lang of section Settings in the program folder's Kontrolix.ini, "Rus" when
// the file or the key is missing.
QString readLang(const QString& programFolder);

Startup Form_Load(const StartupInputs& inputs);

} // namespace kx::shell
