// Every task's right answer, scored by the program's own rule, must earn the
// task's maximum: otherwise nobody can answer it fully right.
#include "check_parts.h"

#include "core/scoring/right_answer.h"
#include "core/scoring/score.h"
#include "core/tasks/task_row.h"

namespace kx::kxtool {
namespace {

constexpr text::DecimalSeparator point{u'.', u','};

void checkRightAnswer(CheckedTest& test, int task) {
    const tasks::TaskRow& row = test.model.Tab_vop.row(static_cast<std::size_t>(task));
    const auto type = tasks::typeOf(row);
    const float maximum = tasks::maximumScore(row, point);
    // A task without a maximum is reported on its own.
    if (!type || !(maximum > 0))
        return;
    const float earned = scoring::score(row, scoring::rightAnswer(row, *type, point), point);
    if (!scoring::answeredFullyRight(earned, maximum))
        test.reportTask(
            task, QStringLiteral("the best answer earns %1 of the maximum %2: the "
                                 "task cannot be answered fully right")
                      .arg(text::singleText(earned, point), text::singleText(maximum, point)));
}

} // namespace

void checkRightAnswers(CheckedTest& test) {
    for (int task = 1; task <= test.taskCount() && task < test.rowRead.size(); ++task)
        if (test.rowRead.at(task))
            checkRightAnswer(test, task);
}

} // namespace kx::kxtool
