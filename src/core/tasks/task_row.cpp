/*
 * Reads typed values of a task row through the column layout of task_row.h. Unreadable cells give
 * nothing or 0.
 */
#include "core/tasks/task_row.h"

#include "core/tasks/maximum_cell.h"

namespace kx::tasks {

const QString& answerCell(const TaskRow& row, int n) {
    // n is expected in 1 to 12; answerColumn maps other values to unrelated columns.
    return row[answerColumn(n)];
}

std::optional<TaskType> typeOf(const TaskRow& row) {
    return typeOfCell(row[typeColumn]);
}

std::optional<float> weightOf(const TaskRow& row, int n, text::DecimalSeparator separator) {
    return text::toSingle(row[weightColumn(n)], separator);
}

float maximumScore(const TaskRow& row, text::DecimalSeparator) {
    return maximumOfCell(row[maximumColumn]);
}

} // namespace kx::tasks
