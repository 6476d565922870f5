#pragma once
// The Report button (Command2 when its caption is not "Отмена"): what it shows
// of the last result, and the time check after it while a task is on screen.
#include "core/ports/clock.h"
#include "core/ports/dialogs.h"
#include "core/results/last_result_file.h"
#include "core/text/language.h"

#include <optional>

namespace kx::results {

struct ResultViewInput {
    QString temporaryFolder;
    QString Rez_test; // empty until Save_rez has run in this session
    text::Language language = text::Language::Russian;
    bool Zapret = false;
    float time = 0; // remaining test time when the button was pressed
};

struct ResultView {
    QString Myt1;    // the moment the button was pressed, as text
    float time1 = 0; // time when the button was pressed
    // Either a message box to show, or (while Zapret) a text for status-bar
    // panel 5; neither when a damaged record is passed over in silence.
    std::optional<ports::Message> message;
    std::optional<QString> panel5;
    QString Rez_str0; // the age line of the record shown
    QString Rez_str1; // the record shown, prefix removed
};

// Reads Rez_test or the file (deleting a file too small to hold a record)
// and composes what to show. Shows nothing itself.
ResultView viewLastResult(const ResultViewInput& input, const ports::Clock& clock);

// The age line: whole minutes passed since the record was written.
QString ageLine(const QString& field0, const QDateTime& writtenAt, const QDateTime& now,
                text::Language language);

struct PauseOutcome {
    bool endProgram = false; // the clock was set back
    float time = 0;          // the new remaining time otherwise
};

// After the view has been closed, while a task is on screen: the time spent
// looking at the result counts against the test. A clock set back meanwhile
// stops the program; the caller shows the message and writes the record.
[[nodiscard]] PauseOutcome afterResultView(const QString& Myt1, float time1,
                                           const ports::Clock& clock);

} // namespace kx::results
