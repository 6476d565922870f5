/*
 * Turns a protocol sheet into an .xlsx workbook through libxlsxwriter. writeXlsx creates the
 * workbook, writes the cells through writeCells, sets column widths and the page, and then closes
 * the workbook, which is when the file is written. Formats gives one format per mix of bold, wrap
 * and border, so cells that look alike share one format. makeXlsx writes into a temporary folder,
 * reads the file back as bytes and reports the first error as text.
 */
#include "platform/workbook/xlsx_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <vector>
#include <xlsxwriter.h>

namespace kx::platform {
namespace {

constexpr double centimetresPerInch = 2.54;
constexpr std::uint8_t paperA4 = 9;

// Margins are kept in centimetres, but libxlsxwriter takes inches; for example, 2.54 cm gives 1
// inch.
double inches(double centimetres) {
    return centimetres / centimetresPerInch;
}

// One format for each mix of bold, wrap and border the sheet uses.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook(workbook) {}
    // The flags make an index (bold 1, wrap 2, border 4), so bold with a border is slot 5. Slot 0
    // stays null, which libxlsxwriter reads as its default format. Any other slot is made on its
    // first use and reused after that.
    lxw_format* of(bool bold, bool wrap, bool border) {
        const int key = (bold ? 1 : 0) | (wrap ? 2 : 0) | (border ? 4 : 0);
        lxw_format*& format = formats.at(static_cast<std::size_t>(key));
        if (key != 0 && format == nullptr) {
            format = workbook_add_format(workbook);
            if (bold)
                format_set_bold(format);
            if (wrap)
                format_set_text_wrap(format);
            if (border)
                format_set_border(format, LXW_BORDER_THIN);
        }
        return format;
    }

private:
    lxw_workbook* workbook;
    std::array<lxw_format*, 8> formats{};
};

// Sheet rows count from 1 and libxlsxwriter rows from 0, so row 1 becomes row 0; columns pass
// through as they are. A number wins over text. Empty text with no format writes nothing, but with
// a format a blank cell is written so that its border or wrap still shows.
lxw_error writeCell(lxw_worksheet* sheet, const ports::SheetCell& cell, lxw_format* format) {
    const auto row = static_cast<lxw_row_t>(cell.row - 1);
    const auto column = static_cast<lxw_col_t>(cell.column);
    if (cell.number)
        return worksheet_write_number(sheet, row, column, *cell.number, format);
    if (cell.text.isEmpty())
        return format ? worksheet_write_blank(sheet, row, column, format) : LXW_NO_ERROR;
    // The library takes whole UTF-8 strings only; QString always gives one.
    const QByteArray utf8 = cell.text.toUtf8();
    return worksheet_write_string(sheet, row, column, utf8.constData(), format);
}

// Stops at the first failed cell and returns its error. After that, each cell of the bordered
// range that no sheet cell filled gets a blank bordered cell, so the table's grid has no gaps.
lxw_error writeCells(lxw_worksheet* worksheet, const ports::ProtocolSheet& sheet,
                     Formats& formats) {
    // Which cells of the table were written, so the rest get their borders
    // without a search of the sheet for each one.
    const ports::SheetRange& b = sheet.bordered;
    // An empty or inverted range gives a width or height of 0, so written stays empty and the fill
    // below writes nothing.
    const int width = std::max(b.lastColumn - b.firstColumn + 1, 0);
    const int height = std::max(b.lastRow - b.firstRow + 1, 0);
    std::vector<bool> written(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Flags run row by row. For rows 2..4 and columns 0..3 (width 4), the cell at row 3, column 2
    // is flag (3-2)*4 + 2 = 6. Only cells inside the range reach this.
    const auto at = [&b, width](int row, int column) {
        return static_cast<std::size_t>(row - b.firstRow) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(column - b.firstColumn);
    };
    for (const ports::SheetCell& cell : sheet.cells) {
        const bool bordered = b.contains(cell.row, cell.column);
        lxw_format* format =
            formats.of(cell.bold, sheet.wrapped.contains(cell.row, cell.column), bordered);
        if (const lxw_error error = writeCell(worksheet, cell, format))
            return error;
        if (bordered)
            written[at(cell.row, cell.column)] = true;
    }
    for (int row = b.firstRow; row <= b.lastRow; ++row)
        for (int column = b.firstColumn; column <= b.lastColumn; ++column)
            if (!written[at(row, column)])
                worksheet_write_blank(worksheet, static_cast<lxw_row_t>(row - 1),
                                      static_cast<lxw_col_t>(column),
                                      formats.of(false, sheet.wrapped.contains(row, column), true));
    return LXW_NO_ERROR;
}

void setPage(lxw_worksheet* worksheet, const ports::SheetPage& page) {
    worksheet_set_paper(worksheet, paperA4);
    worksheet_set_portrait(worksheet);
    worksheet_set_margins(worksheet, inches(page.leftRightCm), inches(page.leftRightCm),
                          inches(page.topBottomCm), inches(page.topBottomCm));
    lxw_header_footer_options margin{};
    margin.margin = inches(page.headerFooterCm);
    worksheet_set_header_opt(worksheet, "", &margin);
    worksheet_set_footer_opt(worksheet, "", &margin);
    worksheet_fit_to_pages(worksheet, static_cast<std::uint16_t>(page.fitToPagesWide),
                           static_cast<std::uint16_t>(page.fitToPagesTall));
}

QString reason(lxw_error error) {
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

// The workbook is closed even after a failed write, because closing also frees it. The first error
// wins, so a close error is reported only when every write went well. A null worksheet skips the
// cells, widths and page.
std::optional<QString> writeXlsx(const ports::ProtocolSheet& sheet, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(name.constData());
    if (workbook == nullptr)
        return QStringLiteral("cannot create a workbook");
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Протокол");
    Formats formats(workbook);
    lxw_error error =
        worksheet ? writeCells(worksheet, sheet, formats) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (worksheet != nullptr) {
        for (std::size_t column = 0; column < sheet.columnWidths.size(); ++column)
            worksheet_set_column(worksheet, static_cast<lxw_col_t>(column),
                                 static_cast<lxw_col_t>(column), sheet.columnWidths[column],
                                 nullptr);
        setPage(worksheet, sheet.page);
    }
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR)
        return reason(error);
    return std::nullopt;
}

// QTemporaryDir removes the folder and its contents when it goes out of scope. The file is
// declared after the folder, so it is closed first.
ports::WorkbookBytes makeXlsx(const ports::ProtocolSheet& sheet) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {std::nullopt,
                QStringLiteral("no private temporary folder: ") + folder.errorString()};
    const QString path = folder.filePath(QStringLiteral("protocol.xlsx"));
    if (const auto error = writeXlsx(sheet, path))
        return {std::nullopt, *error};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, file.errorString()};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, file.errorString()};
    return {std::move(bytes), QString()};
}

} // namespace kx::platform
