#pragma once
// The first half of an opening: which file, whether it is a test, where it
// lives, and the folder the file dialog starts in next time (OpenFolder).
#include "core/flow/record/room.h"
#include "core/ports/dialogs.h"

#include <QString>
#include <optional>

namespace kx::flow {

// Test files end in "ktx" or "kts", in any letter case.
bool isTestFileName(const QString& name);

// Test paths may come with "/" or "\" between folders (a name from a
// presentation on Windows): the folder keeps its final separator, the own
// name is what follows it.
QString folderOf(const QString& path);
QString ownNameOf(const QString& path);

// The remembered folder, read before the dialog: the program's folder is
// written at once, and the remembered one is used only while it exists and
// holds at least one file. Returns the dialog's start folder.
QString takeDialogStartFolder(SessionContext& session);

// "Файл <name> не является тестом Kontrolix": from the dialog with the title
// "Информация", for a command-line name with the title "Ошибка".
ports::Message notTestMessage(const QString& name, bool fromDialog);
// "Файл теста <name> НЕ НАЙДЕН", title "Выбор теста".
ports::Message notFoundMessage(const QString& name);

// Step 2: the file chosen in the dialog, or the command-line name. Nothing
// when the opening ends here (cancelled, or not a test: message shown).
std::optional<QString> takeFileName(SessionContext& session);

// Steps 4 and 5: an existing test file becomes the test of the session
// (FilenamePath, OpenFolder, FileName_sts, FileName_1, the previous test's
// protocol rows and flags dropped). A quoted name that exists without its
// quotes is taken that way. Nothing when the opening ends here (message shown).
std::optional<QString> acceptTestFile(SessionContext& session, const QString& name);

// OpenFolder after an opening that failed: the program's folder.
void forgetOpenFolder(SessionContext& session);

// Status panel 1 of an opening that has ended: "Готово".
void showReady(SessionContext& session);

} // namespace kx::flow
