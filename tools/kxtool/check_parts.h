#pragma once
// The parts of `kxtool check`: the test as the program reads it, and the
// problems found so far.
#include "test_check.h"

#include "core/testfile/raw_test_file.h"
#include "core/testfile/test_model.h"

#include <QSet>

namespace kx::kxtool {

inline constexpr int headerLine = 1;
inline constexpr int optionsLine = 2;
inline constexpr int firstTaskLine = 3;

struct CheckedTest {
    testfile::RawTestFile file;
    QString folder; // with the final separator
    testfile::TestModel model;
    bool headerRead = false;
    bool optionsRead = false;
    // Per task number (index 0 unused): the row was read.
    QList<bool> rowRead;
    QList<CheckProblem> problems;

    int taskCount() const { return static_cast<int>(file.taskLines.size()); }
    void report(int line, int task, const QString& message);
    void reportTask(int task, const QString& message) { report(task + 2, task, message); }
    bool fileExists(const QString& name) const;
};

// Reads header, options and every task line on its own, reporting each
// unreadable one with the reader's detail.
void readForCheck(CheckedTest& test);

// Runs the program's own list forming, as an ordinary start and from each
// slide record, and reports what the program would show.
void checkTestStarts(CheckedTest& test);
// The fields of the slide records that the forming does not read.
void checkSlideRecords(CheckedTest& test);

// Per task: score, pictures, regions, order codes, matching pairs.
void checkTasks(CheckedTest& test);
// Per task: the best answer, scored as the program scores it, earns the maximum.
void checkRightAnswers(CheckedTest& test);

// What lets the test open but derails it while it runs: time, thresholds,
// task count, protocol folder, questions, pictures and their regions.
void checkRunTime(CheckedTest& test);

} // namespace kx::kxtool
