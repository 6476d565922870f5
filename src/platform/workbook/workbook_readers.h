#pragma once
// Reading the first sheet of a workbook: .xlsx (a zip of XML parts) and the
// older .xls (BIFF8). Both are bounded: a part or file larger than the limits
// below is refused rather than read, so a zip bomb or a huge sheet cannot
// take the memory or the time of a test start.
#include "core/ports/workbooks.h"

#include <QByteArray>
#include <QString>

namespace kx::platform {

inline constexpr qint64 maxWorkbookPartBytes = 32 * 1024 * 1024;
inline constexpr qint64 maxXlsFileBytes = 64 * 1024 * 1024;
inline constexpr int maxWorkbookColumns = 26;

// Rows beyond lastRow, columns beyond Z and those not in `columns` are skipped.
[[nodiscard]] ports::WorkbookRead readXlsx(const QString& path, int lastRow,
                                           ports::WorkbookColumns columns);
// The same from the bytes of an .xlsx file (for fuzzing and benchmarks).
[[nodiscard]] ports::WorkbookRead readXlsxBytes(const QByteArray& bytes, int lastRow,
                                                ports::WorkbookColumns columns);
[[nodiscard]] ports::WorkbookRead readXls(const QString& path, int lastRow);

} // namespace kx::platform
