#pragma once
// The right answer of a task as review shows it.
#include "core/tasks/task_row.h"

#include <QList>
#include <QString>

namespace kx::tasks {

// Single choice: the option (cell 1 to col_Q) with the highest weight, the
// first of equal ones; 0 when there are no options.
int rightOption(const TaskRow& row, int col_Q, text::DecimalSeparator separator);

// Multiple choice: the options (cells 1 to col_Q) with a weight above 0.
QList<int> rightOptions(const TaskRow& row, int col_Q, text::DecimalSeparator separator);

// Ordering: the code of the cell (1 to 9, cells with a code) with the highest
// weight; empty when no cell has a code.
QString rightOrder(const TaskRow& row, text::DecimalSeparator separator);

// Free text: the filled cell with the highest weight; 0 when all are empty.
int rightTextCell(const TaskRow& row, text::DecimalSeparator separator);

// Picture click: the cell whose region has the highest weight; 0 when no cell
// holds a region.
int rightRegionCell(const TaskRow& row, text::DecimalSeparator separator);

} // namespace kx::tasks
