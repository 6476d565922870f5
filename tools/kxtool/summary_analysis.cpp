/*
 * Builds a class summary from protocols. It groups them by test, sorts each group's persons by
 * name, and indexes the distinct task texts, so each person's answers land in one score table and
 * one answer tally per task. The table feeds the task and test figures. The tallies are sorted
 * most-given first. The test found beside the protocols adds never-chosen options and all-time
 * counts, matched by task text.
 */
#include "summary_analysis.h"

#include <QCollator>
#include <QHash>
#include <algorithm>

namespace kx::kxtool::summary {
namespace {

// The distinct task texts of the test, in the order first met.
struct TaskIndex {
    // The column of each task; at maps a task text back to it, so order[at[x]] is x.
    std::vector<QString> order;
    QHash<QString, int> at;
};

TaskIndex taskIndex(const std::vector<PersonProtocol>& persons) {
    TaskIndex index;
    for (const PersonProtocol& p : persons)
        for (const ProtocolTask& t : p.tasks)
            if (!index.at.contains(t.task)) {
                // The new column is the current size, so the first task met is column 0.
                index.at.insert(t.task, static_cast<int>(index.order.size()));
                index.order.push_back(t.task);
            }
    return index;
}

// A task asked twice of one person counts once, with the later answer. A
// closeness that is no number counts as 0: the answer was given.
ScoreTable scoreTable(const std::vector<PersonProtocol>& persons, const TaskIndex& index) {
    ScoreTable scores;
    for (const PersonProtocol& p : persons) {
        // Tasks the person was never given stay empty, which the figures treat as not given rather
        // than as 0.
        std::vector<Score> row(index.order.size());
        for (const ProtocolTask& t : p.tasks)
            row[static_cast<std::size_t>(index.at.value(t.task))] = t.closeness.value_or(0.0);
        scores.push_back(std::move(row));
    }
    return scores;
}

void finishCounts(std::vector<AnswerCount>& counts) {
    // mostRight is the count of the most often given right answer. Example: a right answer given 3
    // times and a wrong one 5 times: 5 > 3 flags the wrong one. With no right answer, mostRight
    // stays 0 and nothing is flagged; the empty answer is never flagged.
    int mostRight = 0;
    for (const AnswerCount& c : counts)
        mostRight = c.right ? std::max(mostRight, c.count) : mostRight;
    for (AnswerCount& c : counts)
        c.tooPopular = !c.right && !c.answer.isEmpty() && mostRight > 0 && c.count > mostRight;
    // The stable sort keeps answers of equal count in the order first met.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const AnswerCount& a, const AnswerCount& b) { return a.count > b.count; });
}

// For each task, every answer given and how often.
std::vector<std::vector<AnswerCount>> answerCounts(const std::vector<PersonProtocol>& persons,
                                                   const TaskIndex& index) {
    std::vector<std::vector<AnswerCount>> all(index.order.size());
    for (const PersonProtocol& p : persons)
        for (const ProtocolTask& t : p.tasks) {
            auto& counts = all[static_cast<std::size_t>(index.at.value(t.task))];
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [&](const AnswerCount& c) { return c.answer == t.answer; });
            if (found == counts.end())
                found = counts.insert(counts.end(), {t.answer, 0, false, false, false});
            ++found->count;
            // One exact answer anywhere makes that answer text right for the whole task.
            found->right = found->right || t.closeness.value_or(0) >= 1.0;
        }
    for (auto& counts : all)
        finishCounts(counts);
    return all;
}

// A multiple choice answer lists the options ticked, joined by "; ".
bool chosen(const std::vector<AnswerCount>& answers, const QString& option, bool multiple) {
    return std::any_of(answers.begin(), answers.end(), [&](const AnswerCount& a) {
        // In a multiple choice task an option also counts as chosen when it is one of the ";
        // "-separated parts of a given answer, e.g. "B" in "A; B".
        return a.count > 0 && (a.answer == option ||
                               (multiple && a.answer.split(QStringLiteral("; ")).contains(option)));
    });
}

void addBackground(TaskSummary& task, const TaskBackground& b) {
    task.everCount = b.everCount;
    task.everMean = b.everMean;
    // Unchosen options are appended after answerCounts sorted the list, so they stay at its end
    // with count 0 and neverChosen set.
    for (const QString& option : b.options)
        if (!chosen(task.answers, option, b.multipleChoice))
            task.answers.push_back({option, 0, false, false, true});
}

TestSummary testSummary(std::vector<PersonProtocol> persons, const QString& folder) {
    QCollator collator;
    // Numeric mode puts "Person 2" before "Person 10".
    collator.setNumericMode(true);
    std::stable_sort(persons.begin(), persons.end(),
                     [&](const PersonProtocol& a, const PersonProtocol& b) {
                         return collator.compare(a.person, b.person) < 0;
                     });
    TestSummary s;
    // summarise makes a group only for a test with at least one protocol, so front() has a person;
    // topic and test come from the first one after sorting.
    s.test = persons.front().test;
    s.topic = persons.front().topic;
    std::vector<double> percents;
    for (const PersonProtocol& p : persons) {
        // Persons without a right percent are left out of the mean and the median, but their mark
        // is still counted.
        if (p.rightPercent)
            percents.push_back(*p.rightPercent);
        ++s.marks[p.mark];
    }
    s.meanPercent = mean(percents);
    s.medianPercent = median(percents);
    const TaskIndex index = taskIndex(persons);
    const ScoreTable scores = scoreTable(persons, index);
    std::vector<std::vector<AnswerCount>> answers = answerCounts(persons, index);
    const std::vector<QString>& order = index.order;
    // Tasks keep the order first met over the persons sorted by name; each takes its own answer
    // tally, moved out of answers.
    for (std::size_t t = 0; t < order.size(); ++t)
        s.tasks.push_back({order[t], taskFigures(scores, static_cast<int>(t)),
                           std::move(answers[t]), std::nullopt, std::nullopt});
    s.figures = testFigures(scores);
    const TestBackground background = testBackground(s.test, folder);
    s.testFile = background.testPath;
    for (TaskSummary& task : s.tasks)
        if (const auto found = background.tasks.find(task.task); found != background.tasks.end())
            addBackground(task, found->second);
    s.persons = std::move(persons);
    return s;
}

} // namespace

ClassSummary summarise(FolderProtocols protocols, const QString& folder) {
    // std::map keeps the tests sorted by test text, so the summary lists them in that order.
    std::map<QString, std::vector<PersonProtocol>> byTest;
    for (PersonProtocol& p : protocols.protocols)
        byTest[p.test].push_back(std::move(p));
    ClassSummary summary;
    for (auto& [test, persons] : byTest)
        summary.tests.push_back(testSummary(std::move(persons), folder));
    summary.skipped = std::move(protocols.skipped);
    return summary;
}

} // namespace kx::kxtool::summary
