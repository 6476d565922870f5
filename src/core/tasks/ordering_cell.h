#pragma once
// An ordering cell: an order code (cell numbers 1 to 9 in an accepted order),
// one blank, the item text. A cell with nothing after its first blank is a
// hidden row: not shown, yet its order still scores. A cell without a blank is
// shown whole and has no code.
#include "core/tasks/task_row.h"

#include <QString>

namespace kx::tasks {

// Only cells 1 to 9 carry codes, since an item number is one digit.
inline constexpr int lastOrderingCell = 9;

struct OrderingCell {
    QString code;     // empty when the cell has no blank
    QString itemText; // what is shown
    bool hasCode = false;
    bool hidden = false;
};

OrderingCell orderingCell(const QString& cell);

// The code of cell n, or nothing (no blank, or n above 9).
std::optional<QString> orderCodeOf(const TaskRow& row, int n);

// A code that answers can match: digits 1 to 9 only. A code holding 0 or any
// other character can never be given as an answer (for the teacher's tool).
bool isValidOrderCode(const QString& code);

} // namespace kx::tasks
