#pragma once
// Settings files: sections of key=value lines. Reading and writing keep the
// rest of a file as it was (comments, other sections and keys, Windows paths,
// Windows-1251 values); keys and sections are matched without regard to case.
#include "core/files/save_file.h"

#include <QString>

namespace kx::settings {

inline constexpr const char* settingsSection = "Settings";
inline constexpr const char* settingsFileName = "Kontrolix.ini";
// Read with this default, a key that comes back as "?" is not set.
inline constexpr const char* notSet = "?";

// The value of sKey in sSection of sINIFile, or sDefault when the file, the
// section or the key is missing. At most 254 characters come back.
QString sGetINI(const QString& sINIFile, const QString& sSection, const QString& sKey,
                const QString& sDefault);

// Stores sValue under the key, creating file, section or key as needed; line
// breaks in the value become blanks. The file is replaced whole; a file that
// exists but cannot be read is never replaced (its other keys would be lost).
// A key that already holds the value leaves the file untouched: that counts
// as written.
[[nodiscard]] files::SaveOutcome writeINI(const QString& sINIFile, const QString& sSection,
                                          const QString& sKey, const QString& sValue);

} // namespace kx::settings
