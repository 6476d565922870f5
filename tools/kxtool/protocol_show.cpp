/*
 * Prints a protocol workbook as plain text. showProtocolCommand reads it through FileWorkbooks up
 * to lastProtocolRow, reports a read error and returns 1; otherwise showProtocol prints it.
 * showProtocol prints the six header lines, a re-test date derived from row 5, one block per task
 * row starting at firstTaskSheetRow, and then every later column-0 text up to the highest row
 * holding any cell.
 */
#include "protocol_show.h"

#include "core/results/protocol_readback.h"
#include "core/results/protocol_sheet.h"
#include "platform/workbook/file_workbooks.h"

namespace kx::kxtool {
namespace {

constexpr int exitOk = 0;
constexpr int exitProblems = 1;
// A protocol holds at most 10000 task rows and a few closing lines.
constexpr int lastProtocolRow = ports::firstTaskSheetRow + 10000 + 14;

// A cell holding a number is printed through QString::number; otherwise its text is printed.
QString cellText(const ports::WorkbookContent& content, int row, int column) {
    if (const auto number = content.number(row, column))
        return QString::number(*number);
    return content.text(row, column);
}

} // namespace

bool isProtocolWorkbook(const QString& path) {
    return path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive);
}

void showProtocol(const ports::WorkbookContent& content, QTextStream& out) {
    for (int row = 1; row <= 6; ++row)
        out << content.text(row, 0) << '\n';
    if (const auto start = results::startOfPreviousTest(content.text(5, 0)))
        out << "Re-test possible from: " << start->date().addDays(1).toString(Qt::ISODate) << '\n';
    int row = ports::firstTaskSheetRow;
    // Task rows go on while column 0 or column 1 holds text; the first row where both are empty
    // ends them.
    for (; !content.text(row, 1).isEmpty() || !content.text(row, 0).isEmpty(); ++row) {
        out << '\n' << "Task " << cellText(content, row, 0) << ": " << content.text(row, 1) << '\n';
        out << "  answer:    " << content.text(row, 2) << '\n';
        out << "  closeness: " << cellText(content, row, 3) << '\n';
        out << "  result %:  " << cellText(content, row, 4) << '\n';
    }
    out << '\n';
    // last is the highest row of any stored cell, so closing lines after the ending row are still
    // found.
    int last = row;
    for (const auto& [position, cell] : content.cells)
        last = std::max(last, position.first);
    // The pre-increment skips the empty row that ended the task rows; rows with an empty column 0
    // print nothing.
    for (++row; row <= last; ++row)
        if (!content.text(row, 0).isEmpty())
            out << content.text(row, 0) << '\n';
}

int showProtocolCommand(const QString& path, QTextStream& out, QTextStream& err) {
    platform::FileWorkbooks workbooks;
    const ports::WorkbookRead read =
        workbooks.read(path, lastProtocolRow, ports::allWorkbookColumns);
    if (!read.content) {
        err << path << ": " << read.error << '\n';
        return exitProblems;
    }
    showProtocol(*read.content, out);
    return exitOk;
}

} // namespace kx::kxtool
