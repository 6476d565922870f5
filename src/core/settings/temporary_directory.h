#pragma once
// The program's working folder for per-user files (Kontrolix.ini, report.kx,
// working copies of tests). It is private: created with owner-only access and
// refused when someone else owns it, so no other user can plant or read them.
#include <QString>

namespace kx::settings {

// KONTROLIX_TEMP when set, otherwise "kontrolix" under the user's cache folder.
// Ends with "/"; empty when no private folder can be had.
QString TemporaryDirectory();

// Makes sure path is a folder owned by this user with owner-only access,
// creating it when missing. Returns the folder with a final "/", or empty.
QString ensurePrivateFolder(const QString& path);

} // namespace kx::settings
