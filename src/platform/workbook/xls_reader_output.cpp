/*
 * Checks and parses the reader program's output: a header line, one line per cell, then "end" or
 * an error word, with any deviation reported as a damaged workbook and no cells kept.
 */
#include "platform/workbook/xls_reader_output.h"

#include "platform/workbook/workbook_readers.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kx::platform {
namespace {

const QString damaged = QStringLiteral("the workbook is damaged (its reader stopped early)");

// Only lowercase hex of even length, as the reader prints with %02x; an empty value passes and
// gives an empty text.
bool isHex(QByteArrayView digits) {
    if (digits.size() % 2 != 0)
        return false;
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<ports::WorkbookCell> cellOf(QByteArrayView kind, QByteArrayView value) {
    bool ok = false;
    ports::WorkbookCell cell;
    if (kind == "i") {
        const int number = value.toInt(&ok);
        cell.number = number;
        cell.text = QString::number(number);
    } else if (kind == "d") {
        // The reader prints %.17g; the text is remade with 15 digits, so 0.10000000000000001 shows
        // as 0.1.
        const double number = value.toDouble(&ok);
        cell.number = number;
        cell.text = QString::number(number, 'g', 15);
    } else if (kind == "t" && isHex(value)) {
        ok = true;
        cell.text = QString::fromUtf8(QByteArray::fromHex(value.toByteArray()));
    }
    return ok ? std::optional(std::move(cell)) : std::nullopt;
}

// One cell line into content; false when the line breaks the format.
bool addCell(QByteArrayView line, int lastRow, ports::WorkbookContent& content) {
    const QList<QByteArray> fields = line.toByteArray().split(' ');
    if (fields.size() != 4)
        return false;
    bool rowOk = false;
    bool columnOk = false;
    const int row = fields[0].toInt(&rowOk);
    const int column = fields[1].toInt(&columnOk);
    // Cells only within 1 .. lastRow and the column limit, which is all the reader is asked for; a
    // line outside them breaks the format.
    if (!rowOk || !columnOk || row < 1 || row > lastRow || column < 0 ||
        column >= maxWorkbookColumns)
        return false;
    auto cell = cellOf(fields[2], fields[3]);
    if (!cell)
        return false;
    content.set({row, column}, std::move(*cell));
    return true;
}

} // namespace

ports::WorkbookRead parseXlsReaderOutput(QByteArrayView output, int lastRow) {
    const QList<QByteArray> lines = output.toByteArray().split('\n');
    // The last line ends with a line break, so the final piece is empty.
    if (lines.size() < 3 || lines.front() != "kontrolix-xls 1" || !lines.back().isEmpty())
        return {std::nullopt, damaged};
    // "kontrolix-xls 1\nend\n" splits into three pieces: the header, "end" and an empty one, so
    // the status line is second from last.
    const QByteArray& last = lines[lines.size() - 2];
    if (lines.size() == 3 && last == "error open")
        return {std::nullopt, QStringLiteral("not a workbook of the older kind (.xls)")};
    if (lines.size() == 3 && last == "error sheet")
        return {std::nullopt, QStringLiteral("the workbook has no readable sheet")};
    if (last != "end")
        return {std::nullopt, damaged};
    ports::WorkbookContent content;
    // Cell lines lie between the header and the status line; a bad one refuses the whole read.
    for (qsizetype i = 1; i + 2 < lines.size(); ++i)
        if (!addCell(lines[i], lastRow, content))
            return {std::nullopt, damaged};
    return {std::move(content), QString()};
}

} // namespace kx::platform
