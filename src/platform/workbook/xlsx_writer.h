#pragma once
// Writes a protocol sheet as an .xlsx workbook with libxlsxwriter.
#include "core/ports/workbooks.h"
#include "core/results/protocol_sheet.h"

#include <QString>
#include <optional>

namespace kx::platform {

// Returns why the workbook could not be written, or nothing.
[[nodiscard]] std::optional<QString> writeXlsx(const ports::ProtocolSheet& sheet,
                                               const QString& path);

// The workbook's bytes: libxlsxwriter writes only to a file, so it writes to
// a private temporary one that is read back and removed.
[[nodiscard]] ports::WorkbookBytes makeXlsx(const ports::ProtocolSheet& sheet);

} // namespace kx::platform
