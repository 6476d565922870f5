/*
 * Counts a task's options and checks that they fill cells 1 to col_Q. Both share countsAsOption,
 * which rejects empty cells and an ordering task's hidden rows.
 */
#include "core/tasks/option_count.h"

#include "core/tasks/ordering_cell.h"

namespace kx::tasks {
namespace {

bool countsAsOption(const QString& cell, bool ordering) {
    if (cell.isEmpty())
        return false;
    return !(ordering && orderingCell(cell).hidden);
}

} // namespace

int col_Q(const TaskRow& row) {
    const bool ordering = typeOf(row) == TaskType::Ordering;
    int count = 0;
    for (int n = 1; n <= answerCellCount; ++n)
        if (countsAsOption(answerCell(row, n), ordering))
            ++count;
    return count;
}

bool hasOptionGap(const TaskRow& row) {
    const bool ordering = typeOf(row) == TaskType::Ordering;
    // Example: with cells 1 and 3 filled, col_Q is 2, and the empty cell 2 within that range makes
    // a gap.
    const int options = col_Q(row);
    for (int n = 1; n <= options; ++n)
        if (!countsAsOption(answerCell(row, n), ordering))
            return true;
    return false;
}

} // namespace kx::tasks
