#pragma once
// A class summary: the protocols grouped by test, sorted by person, with the
// figures of every task and of the whole test. What the terminal table, the
// CSV and the workbook show, computed once.
#include "summary_background.h"
#include "summary_figures.h"
#include "summary_protocols.h"

#include <QString>
#include <map>
#include <vector>

namespace kx::kxtool::summary {

struct AnswerCount {
    QString answer;
    int count = 0;
    bool right = false;       // given at least once with closeness 1
    bool tooPopular = false;  // a wrong answer given more often than every right one
    bool neverChosen = false; // an option of a choice task nobody chose
};

struct TaskSummary {
    QString task;
    TaskFigures figures;
    std::vector<AnswerCount> answers; // most given first
    // All persons ever tested, from the test's statistics file.
    std::optional<int> everCount;
    std::optional<double> everMean;
};

struct TestSummary {
    QString test;
    QString topic; // of the first person, by name
    std::vector<PersonProtocol> persons;
    std::optional<double> meanPercent;
    std::optional<double> medianPercent;
    std::map<QString, int> marks;
    std::vector<TaskSummary> tasks; // in the order first met
    TestFigures figures;
    QString testFile; // the test file found beside the protocols, or empty
};

struct ClassSummary {
    std::vector<TestSummary> tests; // by test
    std::vector<SkippedFile> skipped;
};

// folder: where the protocols are, to look for their test beside them.
[[nodiscard]] ClassSummary summarise(FolderProtocols protocols, const QString& folder);

} // namespace kx::kxtool::summary
