#pragma once
// Where things sit in a task row of Tab_vop: the question, the twelve answer
// cells and their weights, the illustration and the maximum score.
#include "core/tasks/task_type.h"
#include "core/text/numbers.h"

#include <QString>
#include <array>
#include <optional>

namespace kx::tasks {

inline constexpr int taskColumns = 30;
// Thirty text cells of one task, as the test file holds them.
using TaskRow = std::array<QString, taskColumns>;

inline constexpr int typeColumn = 0;
inline constexpr int questionColumn = 1;
inline constexpr int illustrationColumn = 14;
inline constexpr int maximumColumn = 29;
inline constexpr int answerCellCount = 12;

// Answer cell n (1 to 12) sits in column n + 1 up to cell 6 and in column
// n + 10 from cell 7 on; its weight six columns to the right. The control that
// shows cell n has index n - 1.
constexpr int answerColumn(int n) {
    return n <= 6 ? n + 1 : n + 10;
}
constexpr int weightColumn(int n) {
    return answerColumn(n) + 6;
}

const QString& answerCell(const TaskRow& row, int n);
std::optional<TaskType> typeOf(const TaskRow& row);

// The weight of cell n; a weight that is not a number reads as nothing.
std::optional<float> weightOf(const TaskRow& row, int n, text::DecimalSeparator separator);
// Column 29 as a number (0 when it is not one): maximumOfCell of the cell.
// Either separator the program uses reads the cell alike, so the separator
// given makes no difference.
[[nodiscard]] float maximumScore(const TaskRow& row, text::DecimalSeparator separator);

// The cell, among cells 1 to lastCell that pass the filter, with the highest
// weight; the first of equal ones. 0 when no cell passes.
template <typename Filter>
int highestWeightCell(const TaskRow& row, int lastCell, text::DecimalSeparator separator,
                      Filter passes) {
    int best = 0;
    float bestWeight = 0;
    for (int n = 1; n <= lastCell && n <= answerCellCount; ++n) {
        if (!passes(n))
            continue;
        const float weight = weightOf(row, n, separator).value_or(0.0f);
        if (best == 0 || weight > bestWeight) {
            best = n;
            bestWeight = weight;
        }
    }
    return best;
}

} // namespace kx::tasks
