/*
 * Finds the right answer of each task type for review, mostly through highestWeightCell with a
 * per-type filter on which cells may count.
 */
#include "core/tasks/right_answer.h"

#include "core/tasks/ordering_cell.h"
#include "core/tasks/region.h"

namespace kx::tasks {

int rightOption(const TaskRow& row, int col_Q, text::DecimalSeparator separator) {
    // Every cell up to col_Q passes, so the first option wins when no later weight exceeds it. A
    // col_Q of 0 tries no cell and gives 0.
    return highestWeightCell(row, col_Q, separator, [](int) { return true; });
}

QList<int> rightOptions(const TaskRow& row, int col_Q, text::DecimalSeparator separator) {
    QList<int> cells;
    // A missing or unreadable weight reads as 0, so it never marks a right option.
    for (int n = 1; n <= col_Q && n <= answerCellCount; ++n)
        if (weightOf(row, n, separator).value_or(0.0f) > 0.0f)
            cells.append(n);
    return cells;
}

QString rightOrder(const TaskRow& row, text::DecimalSeparator separator) {
    const int cell = highestWeightCell(row, lastOrderingCell, separator,
                                       [&row](int n) { return orderCodeOf(row, n).has_value(); });
    // The dereference holds because the filter lets through only cells that have a code.
    return cell == 0 ? QString() : *orderCodeOf(row, cell);
}

int rightTextCell(const TaskRow& row, text::DecimalSeparator separator) {
    return highestWeightCell(row, answerCellCount, separator,
                             [&row](int n) { return !answerCell(row, n).isEmpty(); });
}

int rightRegionCell(const TaskRow& row, text::DecimalSeparator separator) {
    return highestWeightCell(row, answerCellCount, separator,
                             [&row](int n) { return regionOf(answerCell(row, n)).has_value(); });
}

} // namespace kx::tasks
