#pragma once
// What the .xls reader program prints, read back by the program. The reader
// runs apart from the program, so its output is checked as strictly as any
// file from outside:
//   kontrolix-xls 1
//   <row from 1> <column from 0> i <whole number>
//   <row> <column> d <number>
//   <row> <column> t <the text's UTF-8 bytes in hexadecimal>
//   end                       (or: error open | error sheet)
#include "core/ports/workbooks.h"

#include <QByteArrayView>

namespace kx::platform {

// The cells, or why there are none. Output that breaks the format (a cell
// outside rows 1 .. lastRow or the column limit, a missing "end") is refused.
[[nodiscard]] ports::WorkbookRead parseXlsReaderOutput(QByteArrayView output, int lastRow);

} // namespace kx::platform
