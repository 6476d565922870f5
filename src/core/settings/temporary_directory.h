#pragma once
// The program's working folder for per-user files (Kontrolix.ini, report.kx,
// working copies of tests). It is private: created with owner-only access and
// refused when someone else owns it, so no other user can plant or read them.
#include <QString>

namespace kx::settings {

struct WorkingFolder {
    QString folder;  // with a final "/"; empty when it cannot be used
    QString tried;   // the folder that was looked at, for the message
    QString problem; // why it cannot be used, in the program's words; empty when it can
};

// KONTROLIX_TEMP when set, otherwise "kontrolix" under the user's cache folder.
// A folder that can be had but not written to (a full disk) is kept, with its problem.
[[nodiscard]] WorkingFolder openWorkingFolder();

// The folder of openWorkingFolder(), or empty.
QString TemporaryDirectory();

// Makes sure path is a folder owned by this user with owner-only access,
// creating it when missing, and that a file can be written in it.
[[nodiscard]] WorkingFolder checkPrivateFolder(const QString& path);

// The folder of checkPrivateFolder(path), or empty.
QString ensurePrivateFolder(const QString& path);

// The message for a working folder that cannot be used; empty when it can.
[[nodiscard]] QString workingFolderMessage(const WorkingFolder& working);

} // namespace kx::settings
