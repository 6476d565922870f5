/*
 * Makes .xlsx workbooks and reads by extension: names ending in .xls, in any letter case, go to
 * the .xls reader, and all others go to the .xlsx reader.
 */
#include "platform/workbook/file_workbooks.h"

#include "platform/workbook/workbook_readers.h"
#include "platform/workbook/xlsx_writer.h"

namespace kx::platform {

ports::WorkbookBytes FileWorkbooks::make(const ports::ProtocolSheet& sheet) {
    return makeXlsx(sheet);
}

ports::WorkbookRead FileWorkbooks::read(const QString& path, int lastRow,
                                        ports::WorkbookColumns columns) {
    if (!path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return readXlsx(path, lastRow, columns);
    ports::WorkbookRead read = readXls(path, lastRow);
    // The .xls reader takes no column set, so cells outside the wanted columns are dropped here.
    if (read.content)
        std::erase_if(read.content->cells, [columns](const auto& cell) {
            return (columns & ports::workbookColumn(cell.first.second)) == 0;
        });
    return read;
}

} // namespace kx::platform
