/*
 * Finds the test a protocol names and reads it with the comma-first separators. Each task's
 * background is keyed by its question text, and the statistics file's per-task figures are added.
 * A file that cannot be found, opened or read leaves the background empty or without statistics
 * rather than failing.
 */
#include "summary_background.h"

#include "core/results/statistics_format.h"
#include "core/tasks/task_row.h"
#include "core/testfile/raw_test_file.h"
#include "core/testfile/test_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kx::kxtool::summary {
namespace {

constexpr text::DecimalSeparator commaFirst{u',', u'.'};

std::optional<QByteArray> contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

TaskBackground backgroundOf(const tasks::TaskRow& row) {
    TaskBackground b;
    const auto type = tasks::typeOf(row);
    b.multipleChoice = type == tasks::TaskType::MultipleChoice;
    // Only single and multiple choice tasks get options; other tasks still get an entry with an
    // empty list.
    if (type != tasks::TaskType::SingleChoice && !b.multipleChoice)
        return b;
    // Empty answer cells are skipped, so the options keep their cell order without gaps.
    for (int n = 1; n <= tasks::answerCellCount; ++n)
        if (!tasks::answerCell(row, n).isEmpty())
            b.options << tasks::answerCell(row, n);
    return b;
}

void addStatistics(const QString& testPath, TestBackground& background,
                   const testfile::TestModel& model) {
    const auto bytes = contentOf(results::statisticsPathFor(testPath));
    if (!bytes)
        return;
    const results::ParsedStatistics s = results::parseStatistics(*bytes, commaFirst);
    // Rows count from 1, and only rows present both in the statistics and in the test are read.
    for (int i = 1; i <= std::min(s.rowCount(), model.taskCount()); ++i) {
        const auto row = static_cast<std::size_t>(i);
        // operator[] adds an entry when the question text is not there yet.
        TaskBackground& b = background.tasks[model.Tab_vop.cell(row, tasks::questionColumn)];
        b.everCount = s.Col_sts[row];
        b.everMean = static_cast<double>(s.Sred_otv[row]);
    }
}

} // namespace

QString findTest(const QString& testInProtocol, const QString& protocolFolder) {
    if (testInProtocol.isEmpty())
        return {};
    // A path that names an existing file is used as it stands.
    if (QFileInfo(testInProtocol).isFile())
        return testInProtocol;
    // The part after the last slash of either kind, so "C:\tests\algebra" becomes "algebra" on any
    // platform.
    const QString name = testInProtocol.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    const QDir here(protocolFolder);
    // The protocol folder is tried first, then its parent; cleanPath folds the "../" out of the
    // returned path.
    for (const QString& candidate :
         {here.filePath(name), here.filePath(QStringLiteral("../") + name)})
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    return {};
}

TestBackground testBackground(const QString& testInProtocol, const QString& protocolFolder) {
    TestBackground background;
    const QString path = findTest(testInProtocol, protocolFolder);
    const auto bytes = path.isEmpty() ? std::nullopt : contentOf(path);
    if (!bytes)
        return background;
    const testfile::TestReadResult read = testfile::readTestFile(*bytes, {commaFirst});
    if (!read.ok())
        return background;
    // testPath is set only after a successful read, so an empty path means no usable test.
    background.testPath = path;
    for (int i = 1; i <= read.model.taskCount(); ++i) {
        const tasks::TaskRow& row = read.model.Tab_vop.row(static_cast<std::size_t>(i));
        background.tasks[row[tasks::questionColumn]] = backgroundOf(row);
    }
    // Statistics are read only once the test was read, since their rows are matched to its tasks.
    addStatistics(path, background, read.model);
    return background;
}

} // namespace kx::kxtool::summary
