#pragma once
// The person's name as the protocol workbook's file name. The same name is
// used to write the workbook and to find it again for a re-test.
#include <QString>

namespace kx::results {

// The longest file name most file systems take, in bytes of UTF-8.
inline constexpr int maxFileNameBytes = 255;

// Drops trailing full stops, and makes the name safe as a file name on Linux
// and Windows: no control characters or path separators, no leading "-" or
// ".", no trailing blank, not a reserved device name (CON, NUL, COM1, ...),
// and short enough that the name with extensionBytes more bytes still fits.
[[nodiscard]] QString protocolFileName(const QString& Protok, int extensionBytes = 5);

} // namespace kx::results
