// Single and multiple choice: the weights of the options chosen.
#include "core/scoring/mistake_rule.h"
#include "core/scoring/type_scores.h"
#include "core/tasks/task_row.h"

namespace kx::scoring {

float scoreSingleChoice(const testfile::TaskRow& row, const SingleChoiceAnswer& answer,
                        text::DecimalSeparator separator) {
    if (answer.chosenCell < 1)
        return 0.0f;
    return tasks::weightOf(row, answer.chosenCell, separator).value_or(0.0f);
}

float scoreMultipleChoice(const testfile::TaskRow& row, const MultipleChoiceAnswer& answer,
                          text::DecimalSeparator separator) {
    int mistakes = 0;
    for (int j = 0; j < answer.ticked.size(); ++j) {
        // Tested in double: a negative weight is never a mistake.
        const double w = tasks::weightOf(row, j + 1, separator).value_or(0.0f);
        if (answer.ticked.at(j) ? w == 0 : w > 0)
            ++mistakes;
    }
    return scoreByMistakes(tasks::maximumScore(row, separator), mistakes);
}

} // namespace kx::scoring
