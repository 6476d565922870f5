/*
 * Stores the task table as cell positions into two text buffers: one of Windows-1251 bytes adopted
 * from a file and one Unicode buffer for text set later. Text becomes QString only when a row or
 * cell is read, through cellText. Beside the cells, the maxima and illustrations vectors hold one
 * number per row. setCell, appendRow and appendCells keep those numbers current. appendCells reads
 * a narrow maximum cell's text, so for such cells adoptText must come first.
 */
#include "core/testfile/task_table.h"

#include "core/tasks/maximum_cell.h"
#include "core/text/codec.h"

namespace kx::testfile {
namespace {

// One-character cells ("0", "1", type letters) are most of those asked for:
// they share one string per byte instead of each taking memory of its own.
const std::array<QString, 256>& singleCharacters() {
    // Built once on first use: all 256 bytes are decoded in one call and then split into
    // one-character strings.
    static const std::array<QString, 256> strings = [] {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString decoded = text::fromCp1251(all);
        std::array<QString, 256> result;
        for (int b = 0; b < 256; ++b)
            result[b] = QString(decoded[b]);
        return result;
    }();
    return strings;
}

} // namespace

QString TaskTable::cellText(Cell cell) const {
    // A size of 0 means empty whatever start and wide hold, so a default Cell{} reads as an empty
    // string.
    if (cell.size == 0)
        return QString();
    if (cell.wide)
        return wide.sliced(cell.start, cell.size);
    // The byte is cast to unsigned char so bytes from 0x80 up index entries 128..255 rather than a
    // negative position.
    if (cell.size == 1)
        return singleCharacters()[static_cast<unsigned char>(narrow[cell.start])];
    // Narrow cells longer than one byte are decoded again on every call.
    return text::fromCp1251(QByteArrayView(narrow).sliced(cell.start, cell.size));
}

tasks::TaskRow TaskTable::row(std::size_t r) const {
    tasks::TaskRow result;
    const CellRow& cells = rows[r];
    for (int column = 0; column < tasks::taskColumns; ++column)
        result[column] = cellText(cells[column]);
    return result;
}

QString TaskTable::cell(std::size_t r, int column) const {
    return cellText(rows[r][column]);
}

// Every call appends, even for text already in the buffer. A cell shares text only when the caller
// reuses the returned Cell.
TaskTable::Cell TaskTable::addWide(QStringView text) {
    Cell cell;
    cell.start = static_cast<std::uint32_t>(wide.size());
    cell.size = static_cast<std::uint32_t>(text.size());
    cell.wide = 1;
    wide.append(text);
    return cell;
}

// The cache compares positions, not text. Rows pointing at the same Cell are parsed once, but two
// different cells holding "5" are both parsed. A wide maximum is parsed through a view without
// building a string.
void TaskTable::noteMaximum(std::size_t r) {
    const Cell cell = rows[r][tasks::maximumColumn];
    const bool same = cell.start == lastMaximumCell.start && cell.size == lastMaximumCell.size &&
                      cell.wide == lastMaximumCell.wide;
    if (!same) {
        lastMaximum = cell.wide
                          ? tasks::maximumOfCell(QStringView(wide).sliced(cell.start, cell.size))
                          : tasks::maximumOfCell(cellText(cell));
        lastMaximumCell = cell;
    }
    // maxima[r] must already exist, which is why the appending methods push a 0 before calling
    // this.
    maxima[r] = lastMaximum;
}

void TaskTable::noteIllustration(std::size_t r) {
    illustrations[r] = rows[r][tasks::illustrationColumn].size != 0 ? 1 : 0;
}

void TaskTable::setCell(std::size_t r, int column, QStringView text) {
    // Empty text adds nothing to the Unicode buffer, and text a cell held before stays in the
    // buffer.
    rows[r][column] = text.isEmpty() ? Cell{} : addWide(text);
    // Only these two columns feed the per-row numbers, so no other column triggers a recompute.
    if (column == tasks::maximumColumn)
        noteMaximum(r);
    else if (column == tasks::illustrationColumn)
        noteIllustration(r);
}

void TaskTable::setRow(std::size_t r, const tasks::TaskRow& row) {
    for (int column = 0; column < tasks::taskColumns; ++column)
        setCell(r, column, row[column]);
}

void TaskTable::appendRow(const tasks::TaskRow& row) {
    // Placeholders are pushed before setRow because noteMaximum and noteIllustration write into
    // maxima[r] and illustrations[r].
    rows.emplace_back();
    maxima.push_back(0);
    illustrations.push_back(0);
    setRow(rows.size() - 1, row);
}

void TaskTable::appendCells(const CellRow& cells) {
    rows.push_back(cells);
    maxima.push_back(0);
    illustrations.push_back(0);
    noteMaximum(rows.size() - 1);
    noteIllustration(rows.size() - 1);
}

void TaskTable::reserve(std::size_t count) {
    rows.reserve(count);
    maxima.reserve(count);
    illustrations.reserve(count);
}

void TaskTable::resize(std::size_t count) {
    // Never fewer than one row, so row 0 survives. For example, resize(0) leaves exactly one row.
    // New rows get empty cells and zero numbers.
    count = std::max<std::size_t>(count, 1);
    rows.resize(count);
    maxima.resize(count, 0);
    illustrations.resize(count, 0);
}

void TaskTable::adoptText(QByteArray text) {
    narrow = std::move(text);
    // The new buffer gives old positions other text, so the cached maximum must not be reused.
    lastMaximumCell = Cell{};
    lastMaximum = 0;
}

// Compares the decoded text, so a narrow "1" equals a wide "1". Only row count and cells are
// compared, not the numbers.
bool TaskTable::operator==(const TaskTable& other) const {
    if (rows.size() != other.rows.size())
        return false;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int column = 0; column < tasks::taskColumns; ++column)
            if (cell(r, column) != other.cell(r, column))
                return false;
    return true;
}

} // namespace kx::testfile
