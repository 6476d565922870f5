#pragma once
// The figures of a class summary, from the closeness of each person's
// answers: pure arithmetic, no files. A missing score is a task the person
// was not given.
#include <optional>
#include <vector>

namespace kx::kxtool::summary {

using Score = std::optional<double>;
// scores[person][task], closeness from 0 to 1.
using ScoreTable = std::vector<std::vector<Score>>;

// A person's total: the sum of the closeness of the tasks given.
[[nodiscard]] std::vector<double> totals(const ScoreTable& scores);

[[nodiscard]] std::optional<double> mean(const std::vector<double>& values);
[[nodiscard]] std::optional<double> median(std::vector<double> values);
// Pearson's correlation; nothing when either side does not vary.
[[nodiscard]] std::optional<double> correlation(const std::vector<double>& x,
                                                const std::vector<double>& y);

enum class TaskFlag { TooEasy, TooHard, NotDiscriminating, Reversed };

struct TaskFigures {
    int given = 0; // persons given the task
    int right = 0; // persons whose closeness is 1
    std::optional<double> facility;
    // Mean closeness of the upper group minus that of the lower group.
    std::optional<double> discrimination;
    // The task's closeness against the total without the task.
    std::optional<double> pointBiserial;
    std::vector<TaskFlag> flags;
};

[[nodiscard]] TaskFigures taskFigures(const ScoreTable& scores, int task);

// The upper and lower groups: the 27 % of persons with the highest and the
// lowest totals (at least one); persons tied with the last one taken join.
struct Groups {
    std::vector<bool> upper;
    std::vector<bool> lower;
};
[[nodiscard]] std::optional<Groups> extremeGroups(const std::vector<double>& totals);

struct TestFigures {
    int complete = 0;    // persons given every task: the reliability uses them
    bool binary = false; // every one of their scores is 0 or 1 (then alpha is KR-20)
    std::optional<double> alpha;
    // Of a total, in the total's unit (tasks).
    std::optional<double> standardError;
};

[[nodiscard]] TestFigures testFigures(const ScoreTable& scores);

} // namespace kx::kxtool::summary
