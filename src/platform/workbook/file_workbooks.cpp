#include "platform/workbook/file_workbooks.h"

#include "platform/workbook/workbook_readers.h"
#include "platform/workbook/xlsx_writer.h"

namespace kx::platform {

ports::WorkbookBytes FileWorkbooks::make(const ports::ProtocolSheet& sheet) {
    return makeXlsx(sheet);
}

ports::WorkbookRead FileWorkbooks::read(const QString& path, int lastRow) {
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return readXls(path, lastRow);
    return readXlsx(path, lastRow);
}

} // namespace kx::platform
