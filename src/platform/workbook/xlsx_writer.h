#pragma once
// Writes a protocol sheet as an .xlsx workbook with libxlsxwriter.
#include "core/results/protocol_sheet.h"

#include <QString>
#include <optional>

namespace kx::platform {

// Returns why the workbook could not be written, or nothing.
[[nodiscard]] std::optional<QString> writeXlsx(const ports::ProtocolSheet& sheet,
                                               const QString& path);

} // namespace kx::platform
