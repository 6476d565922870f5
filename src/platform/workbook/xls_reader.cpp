#include "platform/workbook/workbook_readers.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>

namespace kx::platform {
namespace {

struct XlsCloser {
    const void* handle = nullptr;
    ~XlsCloser() {
        if (handle != nullptr)
            freexl_close(handle);
    }
};

std::optional<ports::WorkbookCell> cellAt(const void* handle, unsigned int row,
                                          unsigned short column) {
    FreeXL_CellValue value;
    if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
        return std::nullopt;
    ports::WorkbookCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.number = value.value.int_value;
        cell.text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.number = value.value.double_value;
        cell.text = QString::number(value.value.double_value, 'g', 15);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.text = QString::fromUtf8(value.value.text_value);
        break;
    default:
        return std::nullopt;
    }
    return cell;
}

} // namespace

ports::WorkbookRead readXls(const QString& path, int lastRow) {
    if (QFileInfo(path).size() > maxXlsFileBytes)
        return {std::nullopt, QStringLiteral("the workbook is too large")};
    XlsCloser xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK ||
        freexl_select_active_worksheet(xls.handle, 0) != FREEXL_OK)
        return {std::nullopt, QStringLiteral("not a workbook of the older kind (.xls)")};
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
        return {std::nullopt, QStringLiteral("the workbook has no readable sheet")};
    ports::WorkbookContent content;
    const unsigned int lastIndex = std::min(rows, static_cast<unsigned int>(std::max(lastRow, 0)));
    const auto columnCount =
        static_cast<unsigned short>(std::min<int>(columns, maxWorkbookColumns));
    for (unsigned int row = 0; row < lastIndex; ++row)
        for (unsigned short column = 0; column < columnCount; ++column)
            if (auto cell = cellAt(xls.handle, row, column))
                content.cells[{static_cast<int>(row) + 1, column}] = std::move(*cell);
    return {std::move(content), QString()};
}

} // namespace kx::platform
