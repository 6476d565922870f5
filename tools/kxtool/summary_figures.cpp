/*
 * Computes the item analysis from a table of closeness values. A person's total sums the tasks
 * given, and a task's facility is its mean closeness. Its point-biserial correlates it with the
 * rest of the total, and its discrimination compares the upper and lower 27 % groups. Flags come
 * from these figures rounded to three places. Reliability uses only persons given every task, and
 * is KR-20 when all their scores are 0 or 1.
 */
#include "summary_figures.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kx::kxtool::summary {
namespace {

// The share of persons taken into each extreme group.
constexpr double groupShare = 0.27;
constexpr double easyAbove = 0.9;
constexpr double hardBelow = 0.2;
constexpr double discriminatesFrom = 0.2;

// The population variance: the reliability's variances must all be of one kind.
std::optional<double> variance(const std::vector<double>& values) {
    const auto m = mean(values);
    // An empty list has no mean, and so no variance.
    if (!m)
        return std::nullopt;
    double sum = 0;
    for (const double v : values)
        sum += (v - *m) * (v - *m);
    return sum / static_cast<double>(values.size());
}

std::optional<double> groupMean(const ScoreTable& scores, int task, const std::vector<bool>& in) {
    // Persons in the group who were not given the task are left out, so the mean is over those who
    // answered it.
    std::vector<double> values;
    for (std::size_t p = 0; p < scores.size(); ++p)
        if (in[p] && scores[p][static_cast<std::size_t>(task)])
            values.push_back(*scores[p][static_cast<std::size_t>(task)]);
    return mean(values);
}

// A figure as the teacher sees it, to three places: 0.6 - 0.4 is then 0.2
// and not the 0.19999999999999998 the arithmetic gives.
std::optional<double> shown(const std::optional<double>& figure) {
    if (!figure)
        return std::nullopt;
    // Rounds half up: 0.19999999999999998 * 1000 + 0.5 is 200.4999..., whose floor 200 gives 0.2.
    return std::floor(*figure * 1000 + 0.5) / 1000;
}

std::vector<TaskFlag> flagsOf(const TaskFigures& f) {
    const auto facility = shown(f.facility);
    const auto discrimination = shown(f.discrimination);
    std::vector<TaskFlag> flags;
    // Strict limits: a facility of exactly 0.9 or 0.2 is not flagged.
    if (facility && *facility > easyAbove)
        flags.push_back(TaskFlag::TooEasy);
    if (facility && *facility < hardBelow)
        flags.push_back(TaskFlag::TooHard);
    // A negative discrimination is flagged as reversed alone, never also as not discriminating.
    if (discrimination && *discrimination < 0)
        flags.push_back(TaskFlag::Reversed);
    else if (discrimination && *discrimination < discriminatesFrom)
        flags.push_back(TaskFlag::NotDiscriminating);
    return flags;
}

} // namespace

std::vector<double> totals(const ScoreTable& scores) {
    std::vector<double> sums;
    for (const auto& person : scores) {
        // A task not given adds 0.
        double sum = 0;
        for (const Score& s : person)
            sum += s.value_or(0);
        sums.push_back(sum);
    }
    return sums;
}

std::optional<double> mean(const std::vector<double>& values) {
    if (values.empty())
        return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::optional<double> median(std::vector<double> values) {
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    // An even count averages the middle two: {1, 3, 4, 8} gives (3 + 4) / 2 = 3.5.
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

std::optional<double> correlation(const std::vector<double>& x, const std::vector<double>& y) {
    const auto mx = mean(x);
    const auto my = mean(y);
    if (!mx || !my || x.size() != y.size())
        return std::nullopt;
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - *mx) * (y[i] - *my);
        sxx += (x[i] - *mx) * (x[i] - *mx);
        syy += (y[i] - *my) * (y[i] - *my);
    }
    // Sums of squares this small are rounding noise of a constant column.
    constexpr double flat = 1e-12;
    // Returning nothing here keeps the division below from a zero, e.g. when every person has the
    // same closeness.
    if (sxx < flat || syy < flat)
        return std::nullopt;
    return sxy / std::sqrt(sxx * syy);
}

std::optional<Groups> extremeGroups(const std::vector<double>& sums) {
    const std::size_t n = sums.size();
    if (n < 2)
        return std::nullopt;
    // Example: 10 persons give floor(0.27 * 10 + 0.5) = floor(3.2) = 3; 2 persons give floor(1.04)
    // = 1.
    const auto size = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::floor(groupShare * static_cast<double>(n) + 0.5)));
    std::vector<double> sorted = sums;
    std::sort(sorted.begin(), sorted.end());
    // The groups are cut by value, not by count: every person tied with a cut value joins, so a
    // group can grow past size and, with many ties, the two can overlap.
    const double upperFrom = sorted[n - size];
    const double lowerTo = sorted[size - 1];
    Groups groups;
    for (const double total : sums) {
        groups.upper.push_back(total >= upperFrom);
        groups.lower.push_back(total <= lowerTo);
    }
    return groups;
}

TaskFigures taskFigures(const ScoreTable& scores, int task) {
    const auto t = static_cast<std::size_t>(task);
    const std::vector<double> sums = totals(scores);
    TaskFigures f;
    std::vector<double> item, rest;
    for (std::size_t p = 0; p < scores.size(); ++p) {
        if (!scores[p][t])
            continue;
        const double s = *scores[p][t];
        ++f.given;
        f.right += s >= 1.0 ? 1 : 0;
        item.push_back(s);
        // The rest leaves this task out of the total, so the task is not correlated with itself.
        rest.push_back(sums[p] - s);
    }
    f.facility = mean(item);
    f.pointBiserial = correlation(item, rest);
    // The groups come from the totals of all persons, including those not given this task.
    if (const auto groups = extremeGroups(sums)) {
        const auto upper = groupMean(scores, task, groups->upper);
        const auto lower = groupMean(scores, task, groups->lower);
        if (upper && lower)
            f.discrimination = *upper - *lower;
    }
    f.flags = flagsOf(f);
    return f;
}

TestFigures testFigures(const ScoreTable& scores) {
    TestFigures f;
    ScoreTable complete;
    for (const auto& person : scores)
        if (std::all_of(person.begin(), person.end(), [](const Score& s) { return s.has_value(); }))
            complete.push_back(person);
    f.complete = static_cast<int>(complete.size());
    // Rows built by scoreTable all share one width, the number of distinct tasks.
    const std::size_t k = scores.empty() ? 0 : scores.front().size();
    // Checked only over complete persons; with none it holds.
    f.binary = std::all_of(complete.begin(), complete.end(), [](const auto& person) {
        return std::all_of(person.begin(), person.end(),
                           [](const Score& s) { return *s == 0.0 || *s == 1.0; });
    });
    if (complete.size() < 2 || k < 2)
        return f;
    // Each column holds at least two scores here, so variance always has a value.
    double itemVariances = 0;
    for (std::size_t t = 0; t < k; ++t) {
        std::vector<double> column;
        for (const auto& person : complete)
            column.push_back(*person[t]);
        itemVariances += *variance(column);
    }
    // Totals that do not vary leave alpha and its standard error unset.
    const double totalVariance = *variance(totals(complete));
    if (totalVariance <= 0)
        return f;
    const auto kd = static_cast<double>(k);
    // Example: k = 2, item variances summing to 0.5 and a total variance of 0.8 give 2 * (1 -
    // 0.625) = 0.75.
    f.alpha = kd / (kd - 1) * (1 - itemVariances / totalVariance);
    // Continuing the example: sqrt(0.8) * sqrt(0.25) ≈ 0.447. Alpha can exceed 1 when the item
    // variances are small, so 1 - alpha is clamped at 0.
    f.standardError = std::sqrt(totalVariance) * std::sqrt(std::max(0.0, 1 - *f.alpha));
    return f;
}

} // namespace kx::kxtool::summary
