/*
 * Checks a test file for anything that would stop or derail a run. checkCommand loads the file,
 * packing a YAML source into a test first, and checkTestFile deciphers the bytes into a
 * CheckedTest. readForCheck reads the header, options and task lines into that object, then the
 * check passes add to its shared problem list; the slide check runs only when the options were
 * read. Repeated problems are dropped, and the rest are sorted by line.
 */
#include "check_parts.h"

#include "commands.h"
#include "file_io.h"
#include "source_format.h"
#include "texts.h"

#include "core/testfile/test_reader.h"

#include <QDir>
#include <QFileInfo>

namespace kx::kxtool {
namespace {

// A number in a test file reads the same with either decimal separator only
// when it is written the way both machines accept, so both are tried.
constexpr text::DecimalSeparator separators[] = {{u'.', u','}, {u',', u'.'}};

// The task number is not compared, so one message on one line is kept once, even when several
// tasks or both separator passes find it.
bool sameProblem(const CheckProblem& a, const CheckProblem& b) {
    return a.line == b.line && a.message == b.message;
}

// Reads only this task's line, stored at index task - 1, so a faulty line costs its own task
// alone. Errors are reported on both passes, but only the '.' pass stores the row at index task
// and marks it read.
void readTaskLine(CheckedTest& test, int task, text::DecimalSeparator separator) {
    testfile::TestModel scratch;
    const QList<QStringList> one{test.file.taskLines.at(task - 1)};
    if (auto error = testfile::readTaskLines(one, separator, scratch)) {
        test.reportTask(task, error->detail);
        return;
    }
    if (separator.Tochka == u'.') {
        test.model.Tab_vop.setRow(task, scratch.Tab_vop.row(1));
        test.rowRead[task] = true;
    }
}

} // namespace

void CheckedTest::report(int line, int task, const QString& message) {
    const CheckProblem problem{line, task, message};
    for (const CheckProblem& known : problems)
        if (sameProblem(known, problem))
            return;
    problems.append(problem);
}

bool CheckedTest::fileExists(const QString& name) const {
    return QFileInfo(folder + name).isFile();
}

void readForCheck(CheckedTest& test) {
    // The table and rowRead get taskCount + 1 entries so a task number indexes them directly; for
    // 3 tasks that is 4 entries, and entry 0 is unused.
    test.model.Tab_vop = testfile::TaskTable();
    test.model.Tab_vop.resize(static_cast<std::size_t>(test.taskCount()) + 1);
    test.rowRead = QList<bool>(test.taskCount() + 1, false);
    if (test.taskCount() > testfile::maxTaskRows)
        test.report(0, 0, QStringLiteral("more than %1 task lines").arg(testfile::maxTaskRows));
    for (const text::DecimalSeparator& separator : separators) {
        // Only the '.' pass fills the model and the read flags; the ',' pass only adds problems.
        const bool main = separator.Tochka == u'.';
        testfile::TestModel header;
        const testfile::TestReadInputs inputs{separator, false, nullptr};
        if (auto error = testfile::readHeader(test.file.headerFields, inputs, header))
            test.report(headerLine, 0, error->detail);
        else if (main)
            test.headerRead = true;
        if (auto error = testfile::readOptions(test.file.optionsFields, inputs, header))
            test.report(optionsLine, 0, error->detail);
        else if (main)
            test.optionsRead = true;
        if (main) {
            // Assigning the header replaces the whole model, so the task rows are moved out first
            // and put back afterwards.
            const auto rows = std::move(test.model.Tab_vop);
            test.model = header;
            test.model.Tab_vop = rows;
        }
        // Lines past maxTaskRows are not read; the file-level problem above already names them.
        for (int task = 1; task <= test.taskCount() && task <= testfile::maxTaskRows; ++task)
            readTaskLine(test, task, separator);
    }
}

QString problemText(const CheckProblem& problem) {
    QString place = problem.line > 0 ? Texts::tr("line %1").arg(problem.line) : Texts::tr("file");
    if (problem.task > 0)
        place += u' ' + Texts::tr("(task %1)").arg(problem.task);
    return place + QStringLiteral(": ") + problem.message;
}

QList<CheckProblem> checkTestFile(const QByteArray& bytes, const QString& folder) {
    const testfile::RawReadResult raw = testfile::decipherTestFile(bytes);
    // A file that cannot be deciphered yields this one file-level problem, and no check runs.
    if (raw.error != testfile::RawReadError::None)
        return {{0, 0, rawReadErrorText(raw.error)}};
    CheckedTest test;
    test.file = raw.file;
    // Adds a trailing slash so fileExists can append a bare name; an empty folder stays empty.
    test.folder = folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
    readForCheck(test);
    checkTestStarts(test);
    if (test.optionsRead)
        checkSlideRecords(test);
    checkTasks(test);
    checkRunTime(test);
    checkRightAnswers(test);
    std::stable_sort(test.problems.begin(), test.problems.end(),
                     [](const CheckProblem& a, const CheckProblem& b) { return a.line < b.line; });
    return test.problems;
}

namespace {

bool isSource(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("yaml") || suffix == QStringLiteral("yml");
}

// A source is checked as the test it packs into; its mistakes come first.
std::optional<QByteArray> testBytes(const QString& path, QTextStream& err) {
    auto bytes = readWholeFile(path, err);
    if (!bytes || !isSource(path))
        return bytes;
    const PackResult packed = packSource(*bytes);
    // Pack errors are printed whether or not packing succeeds; only a failed pack stops the check.
    for (const SourceError& e : packed.errors)
        err << path << ": " << errorText(e) << "\n";
    if (!packed.ok())
        return std::nullopt;
    return testfile::encipherTestFile(packed.file);
}

} // namespace

int checkCommand(const QString& path, QTextStream& out, QTextStream& err) {
    const auto bytes = testBytes(path, err);
    if (!bytes)
        return exitProblems;
    // Pictures are looked up beside the checked file, which is also beside the source it was
    // packed from.
    const QString folder = QFileInfo(path).absolutePath() + u'/';
    const QList<CheckProblem> problems = checkTestFile(*bytes, folder);
    for (const CheckProblem& problem : problems)
        out << problemText(problem) << "\n";
    if (!problems.isEmpty()) {
        out << Texts::tr("problems found: %1").arg(problems.size()) << "\n";
        return exitProblems;
    }
    out << Texts::tr("no problems found") << "\n";
    return exitOk;
}

} // namespace kx::kxtool
