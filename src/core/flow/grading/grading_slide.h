#pragma once
// The hand-back file "kontrolix.tmp" that a presentation reads when a test
// started from one of its slides ends or is closed.
#include "core/files/save_file.h"

#include <QString>

namespace kx::flow {

inline constexpr QStringView handBackFileName = u"kontrolix.tmp";

// The line the presentation reads: the number as a print statement writes
// it, a blank in the place of the sign when it is not negative.
QByteArray handBackLine(int nom_slade_no);

// Below the top mark: one line with the slide to go back to, written whole.
// The top mark: no file.
[[nodiscard]] files::SaveOutcome handBack(const QString& tempFolder, bool topMark,
                                          int nom_slade_no);

} // namespace kx::flow
