#pragma once
// The hand-back file "kontrolix.tmp" that a presentation reads when a test
// started from one of its slides ends.
#include <QString>

namespace kx::flow {

inline constexpr QStringView handBackFileName = u"kontrolix.tmp";

// Below the top mark: one line with the slide to go back to, written whole.
// The top mark: no file. Returns false when the file could not be written or
// removed.
bool handBack(const QString& tempFolder, bool topMark, int nom_slade_no);

} // namespace kx::flow
