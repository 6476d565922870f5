#pragma once
// KorrectBals_sts: corrects the task weights of a test from its answer
// statistics when the test is opened with weight correction on. Tasks mostly
// answered right lose weight; every task's new maximum is its factor (0.1 to 1).
#include "core/testfile/test_model.h"
#include "core/text/numbers.h"

#include <QString>
#include <vector>

namespace kx::results {

// An older-form statistics file is used only when the test was not changed
// after it was written: the test's modification time may lie at most this
// long after the date in the file's first line (coarse file times of FAT and
// shared drives, and the second boundary between writing and closing).
inline constexpr qint64 olderStatisticsToleranceSeconds = 5;

struct KorrectBalsInput {
    QString FileName_sts;
    // The test's working copy in the temporary folder, made at opening with
    // the test file's modification time.
    QString testWorkingCopy;
    int nom_last_vop = 0;
    text::DecimalSeparator separator{};
};

// The factor of a task answered count times with the mean share mean.
double weightFactor(int count, float mean);

// The mean share of right answers of rows 0..nom_last_vop as the statistics
// file holds them, read by the same rules as the correction; 0 for a row
// without statistics and for every row when the file cannot be used.
std::vector<float> answerMeans(const KorrectBalsInput& input);

// Rewrites columns 8-13, 23-28 and 29 of Tab_vop rows 1..nom_last_vop.
// Returns false when the correction ended early (an unreadable statistics
// file, an older-form first line that is not a date, a cell that is not a
// number); the rows corrected until then stay corrected.
bool KorrectBals_sts(testfile::TaskTable& Tab_vop, const KorrectBalsInput& input);

} // namespace kx::results
