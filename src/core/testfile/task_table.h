#pragma once
// Tab_vop, held compactly: a test of 10000 tasks has some 200000 cells, and
// a string object per cell made opening slow and the model several times the
// size of its file. The cells read from a file stay Windows-1251 bytes in one
// buffer (the file's own deciphered text); a cell set later lives in a
// Unicode buffer. A row or a cell is made into strings when it is asked for.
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
    TaskTable() : rows(1) {}

    [[nodiscard]] std::size_t size() const { return rows.size(); }
    [[nodiscard]] tasks::TaskRow row(std::size_t r) const;
    [[nodiscard]] QString cell(std::size_t r, int column) const;

    void setRow(std::size_t r, const tasks::TaskRow& row);
    void setCell(std::size_t r, int column, QStringView text);
    void appendRow(const tasks::TaskRow& row);
    // Rows added are empty; at least row 0 stays.
    void resize(std::size_t count);

    // Filling from a file: the deciphered Windows-1251 text the cells point
    // into, then the rows. Text kept in Unicode (a shared "0", a maximum) is
    // added once and its place given to as many cells as share it.
    void adoptText(QByteArray text);
    [[nodiscard]] const QByteArray& text() const { return narrow; }
    [[nodiscard]] char* textData() { return narrow.data(); }
    [[nodiscard]] Cell addWide(QStringView text);
    [[nodiscard]] QString cellText(Cell cell) const;
    void appendCells(const CellRow& cells) { rows.push_back(cells); }
    void reserve(std::size_t count) { rows.reserve(count); }

    // Equal when every cell holds the same text, wherever it is kept.
    bool operator==(const TaskTable& other) const;

private:
    std::vector<CellRow> rows;
    QByteArray narrow;
    QString wide;
};

} // namespace kx::testfile
