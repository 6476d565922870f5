#pragma once
// Tab_vop, held compactly: a test of 10000 tasks has some 200000 cells, and
// a string object per cell made opening slow and the model several times the
// size of its file. The cells read from a file stay Windows-1251 bytes in one
// buffer (the file's own deciphered text); a cell set later lives in a
// Unicode buffer. A row or a cell is made into strings when it is asked for.
// What forming a task list reads of every row, the maximum score and whether
// an illustration is named, is kept as numbers beside the cells.
#include "core/tasks/task_row.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace kx::testfile {

class TaskTable {
public:
    // Where a cell's text sits: `size` characters from `start` in the
    // Windows-1251 buffer, or in the Unicode one when `wide` is set.
    struct Cell {
        std::uint32_t start = 0;
        std::uint32_t size : 31 = 0;
        std::uint32_t wide : 1 = 0;
    };
    using CellRow = std::array<Cell, tasks::taskColumns>;

    // Row 0 is always there and empty; rows 1..n are the tasks.
    TaskTable() : rows(1), maxima(1), illustrations(1) {}

    [[nodiscard]] std::size_t size() const { return rows.size(); }
    [[nodiscard]] tasks::TaskRow row(std::size_t r) const;
    [[nodiscard]] QString cell(std::size_t r, int column) const;

    // By row, row 0 included: the maximum column as a number
    // (tasks::maximumOfCell) and 1 where the illustration column is not empty.
    [[nodiscard]] const std::vector<float>& maximumScores() const { return maxima; }
    [[nodiscard]] const std::vector<std::uint8_t>& illustratedRows() const { return illustrations; }

    void setRow(std::size_t r, const tasks::TaskRow& row);
    void setCell(std::size_t r, int column, QStringView text);
    void appendRow(const tasks::TaskRow& row);
    // Rows added are empty; at least row 0 stays.
    void resize(std::size_t count);

    // Filling from a file: the rows, and the deciphered Windows-1251 text
    // their cells point into. Text kept in Unicode (a shared "0", a maximum)
    // is added once and its place given to as many cells as share it. The
    // text may be adopted after the rows when their maximum cells are
    // Unicode ones, as appending reads the maximum's text.
    void adoptText(QByteArray text);
    [[nodiscard]] const QByteArray& text() const { return narrow; }
    [[nodiscard]] Cell addWide(QStringView text);
    [[nodiscard]] QString cellText(Cell cell) const;
    void appendCells(const CellRow& cells);
    void reserve(std::size_t count);

    // Equal when every cell holds the same text, wherever it is kept.
    bool operator==(const TaskTable& other) const;

private:
    void noteMaximum(std::size_t r);
    void noteIllustration(std::size_t r);

    std::vector<CellRow> rows;
    std::vector<float> maxima;
    std::vector<std::uint8_t> illustrations;
    QByteArray narrow;
    QString wide;
    // The last maximum cell read: rows read from a file share a few maximum
    // texts, so most rows are noted without reading the text again.
    Cell lastMaximumCell;
    float lastMaximum = 0;
};

} // namespace kx::testfile
