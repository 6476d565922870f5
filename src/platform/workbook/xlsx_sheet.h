#pragma once
// The cells of a worksheet part (xl/worksheets/sheetN.xml), read in one pass
// from <sheetData> to its end. A row or cell without its reference ("r")
// follows the one before it, as Excel and LibreOffice read it.
#include "core/ports/workbooks.h"
#include "platform/workbook/xlsx_strings.h"

#include <optional>
#include <string_view>

namespace kx::platform {

// The cells in rows 1 .. lastRow and the columns given (none past Z);
// nothing when the part has no <sheetData> or it does not end.
[[nodiscard]] std::optional<ports::WorkbookContent> readSheetCells(std::string_view xml,
                                                                   SharedStrings& strings,
                                                                   int lastRow,
                                                                   ports::WorkbookColumns columns);

} // namespace kx::platform
