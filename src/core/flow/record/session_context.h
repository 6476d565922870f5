#pragma once
// Everything a running program keeps about its test, and the ports through
// which it reaches the world. The procedures of the session (opening,
// presenting, answering, scoring, the clock, grading) are free functions over
// this one record, each in its own file, so every rule can be tested alone.
#include "core/files/append_file.h"
#include "core/flow/record/run_state.h"
#include "core/ports/about_dialog.h"
#include "core/ports/clock.h"
#include "core/ports/dialogs.h"
#include "core/ports/help.h"
#include "core/ports/keyboard_layout.h"
#include "core/ports/media.h"
#include "core/ports/modal_windows.h"
#include "core/ports/pictures.h"
#include "core/ports/printer.h"
#include "core/ports/random.h"
#include "core/ports/shell.h"
#include "core/ports/spelling.h"
#include "core/ports/text_measure.h"
#include "core/ports/tones.h"
#include "core/ports/workbooks.h"
#include "core/settings/temporary_directory.h"
#include "core/shell/window_layout.h"
#include "core/testfile/test_model.h"
#include "core/text/local_epoch.h"
#include "core/view/main_window_view.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace kx::flow {

struct SessionPorts {
    ports::Dialogs& dialogs;
    ports::Clock& clock;
    ports::Random& random;
    ports::KeyboardLayout& keyboard;
    ports::TextMeasure& measure;
    ports::Pictures& pictures;
    ports::Media& media;
    ports::Tones& tones;
    ports::Help& help;
    ports::ModalWindows& windows;
    ports::Dictionaries& dictionaries;
    ports::SpellingWindow& spellingWindow;
    ports::Shell& shell;
    ports::AboutDialog& about;
    ports::Workbooks& workbooks;
    ports::Printer& printer;
};

// Facts about the machine and the program's folders, fixed after start-up.
struct Environment {
    QString programFolder; // pictures, help, read-only settings; no final separator
    QString tempFolder;    // TemporaryDirectory(), with its final "/"; empty when none
    // Why the working folder cannot be used, told once at start; empty when it can.
    QString tempFolderMessage;
    shell::ScreenFacts screen;
    // Twips per screen pixel; 15 at 96 dots per inch.
    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;

    QString programFile(const QString& name) const { return programFolder + u'/' + name; }
    QString userSettingsFile() const { return tempFolder + QStringLiteral("Kontrolix.ini"); }
    void useWorkingFolder(const settings::WorkingFolder& working) {
        tempFolder = working.folder;
        tempFolderMessage = settings::workingFolderMessage(working);
    }
};

// The working arrays of the task on screen (filled by ShowTask).
struct TaskDisplay {
    std::array<QString, 12> Var_otv; // option cells as written; picture options: the file name
    std::array<QString, 12> Var_ekr; // option texts as shown before numbering
    // Koord[0][j], Koord[1][j]: point j in picture pixels.
    std::array<std::array<float, 6>, 2> Koord{};
    bool pictureClickTaken = false; // a picture-click answer was booked for this showing
};

// Values the procedures keep between calls that are not part of the run state.
struct SessionMemory {
    // The thresholds as text, set at test start (grading and the protocol use them).
    QString Porog_txt3, Porog_txt4, Porog_txt5;
    // Sred_otv: per task row, the mean share of right answers from the statistics file.
    std::vector<float> Sred_otv = std::vector<float>(maxPositions + 1);
    QString last_layout;  // the layout code shown last in panel 4
    int countUpTicks = 0; // Timer2's tick counter of the mark count-up
    int image2Ticks = 0;  // Timer3: clock ticks left until Image2 is hidden again
    // A failed write of the user's settings was told (once per run).
    bool settingsFailureShown = false;
    // A failed write of the run's journal was told (once per run).
    bool journalFailureShown = false;
    // While the matching window and its hand-back run, a matching task shown
    // by the hand-back's navigation leaves its task row here, and the loop that
    // opened the window opens it next (no window opens inside another's).
    bool matchingWindowOpen = false;
    int matchingRowNext = 0;
};

struct SessionContext {
    explicit SessionContext(SessionPorts ports) : ports(ports) {}

    SessionPorts ports;
    Environment env;
    testfile::TestModel model;
    RunState state;
    view::MainWindowView view;
    TaskDisplay task;
    SessionMemory memory;
    // The file name held by the file dialog (a command-line name, or the last choice).
    QString dialogFileName;
    // Set by a rule that ends the program (slide paths, clock set back, ...).
    bool quitRequested = false;
    // A clock tick is running; no other tick may start until it ends.
    bool tickRunning = false;
    // Draws the view at once, in the middle of an event (a long write shows
    // its status and busy pointer); the widgets set it, tests may leave it empty.
    std::function<void()> showNow;
    // An answer waits under its feedback window to be booked.
    bool feedbackOpen = false;
    // The journal of the run under way; closed when there is none.
    files::AppendFile journal;
    // An answer's record is framed here, the buffer kept from answer to answer.
    QByteArray journalRecordBytes;
    // The record's protocol cells, the list kept from answer to answer.
    QStringList journalProtocolRow;
    // The local offset of the records' times, kept for the hour.
    text::LocalEpoch journalEpoch;
};

// The task row shown at position nt; 0 when the position holds no task row.
inline int taskRowAt(const SessionContext& session, int nt) {
    if (nt < 1 || nt > maxPositions)
        return 0;
    const int t = session.state.Nom_vop[static_cast<std::size_t>(nt)];
    return t >= 1 && t <= session.model.taskCount() ? t : 0;
}

// The task row on screen (position nt), or 0.
inline int taskRowOnScreen(const SessionContext& session) {
    return taskRowAt(session, session.state.nt);
}

} // namespace kx::flow
