// The class summary of 1000 protocol workbooks of 30 tasks (reading, the
// figures, the terminal table), next to reading the same workbooks' cells
// with the bare reader, measured in turns with it.
#include "bench_ratio.h"
#include "core/files/save_file.h"
#include "core/results/protocol_sheet.h"
#include "platform/workbook/file_workbooks.h"
#include "platform/workbook/workbook_readers.h"
#include "summary_output.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

// Every protocol names the same file and test, so the summary must find one test with all 1000
// persons.
constexpr int personCount = 1000;
constexpr int taskCount = 30;
// The last row the bare reader reads: the first task row, the 30 task rows and 14 rows below them.
constexpr int lastRow = kx::ports::firstTaskSheetRow + taskCount + 14;

kx::results::ProtocolInput protocol(int person) {
    kx::results::ProtocolInput input;
    input.FileName = QStringLiteral("C:\\Тесты\\география.ktx");
    input.test_name = QStringLiteral("Столицы мира");
    // Person numbers are zero-padded to four digits, so person 7 is written 0007 and the names
    // sort in number order.
    input.person = QStringLiteral("Ученик %1").arg(person, 4, 10, QChar(u'0'));
    input.startedAt = QStringLiteral("2026-03-02 09:00:00");
    input.endedAt = QStringLiteral("2026-03-02 09:21:40");
    input.separator = {u',', u'.'};
    for (int t = 1; t <= taskCount; ++t) {
        // A spread of closeness that differs between persons and tasks.
        const int score = (person * 7 + t * 13) % 5;
        // The score runs from 0 to 4. For person 0 and task 1 it is 13 % 5 = 3, written as 3 / 4.0
        // = 0.75 with a comma: "0,75".
        input.rows.push_back({QString::number(t),
                              QStringLiteral("Вопрос %1: назовите столицу страны номер %1").arg(t),
                              QStringLiteral("Ответ %1").arg(score),
                              QString::number(score / 4.0).replace(u'.', u','),
                              QStringLiteral("333")});
    }
    input.rightPercent = QStringLiteral("61,5");
    input.txt_2 = QStringLiteral("4");
    return input;
}

const QString& folder() {
    static QTemporaryDir dir;
    // All 1000 workbooks are written on the first call, which aborts on any failed make or save.
    // Later calls reuse the folder.
    static const bool written = [] {
        kx::platform::FileWorkbooks workbooks;
        for (int p = 0; p < personCount; ++p) {
            const auto made = workbooks.make(kx::results::protocolSheet(protocol(p)));
            if (!made.bytes ||
                !kx::files::saveFile(dir.filePath(QStringLiteral("%1.xlsx").arg(p)), *made.bytes)
                     .ok())
                std::abort();
        }
        return true;
    }();
    // An empty path marks workbooks that were not written, and main checks for it before timing.
    static const QString path = written ? dir.path() : QString();
    return path;
}

bool summaryOnce() {
    kx::platform::FileWorkbooks workbooks;
    const auto s = kx::kxtool::summary::summarise(
        kx::kxtool::summary::readProtocolFolder(folder(), workbooks), folder());
    // The table goes into a string rather than the terminal, so the formatting is timed but
    // nothing is mixed into the benchmark output.
    QString text;
    QTextStream out(&text);
    kx::kxtool::summary::printSummary(s, out);
    out.flush();
    // The run counts as a success only when it finds one test holding all 1000 persons.
    return s.tests.size() == 1 && s.tests.front().persons.size() == personCount;
}

void summaryAgainstBareReading(benchmark::State& state) {
    const QDir dir(folder());
    // The file list is taken once, outside timing. The bare reading then reads each workbook up to
    // lastRow in every column and only counts the cells.
    const QStringList names = dir.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    const auto bareReading = [&] {
        std::size_t cells = 0;
        for (const QString& name : names)
            cells +=
                kx::platform::readXlsx(dir.filePath(name), lastRow, kx::ports::allWorkbookColumns)
                    .content->cells.size();
        benchmark::DoNotOptimize(cells);
    };
    // summaryOnce's bool is the work's success. bareReading is both baseline and warm-up.
    kx::bench::measureInTurns(state, summaryOnce, bareReading, bareReading);
}

BENCHMARK(summaryAgainstBareReading)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The workbooks are written before anything is timed.
    if (folder().isEmpty())
        return 1;
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The summary may cost up to half as much again as the bare reading of the same workbooks.
    return kx::bench::reportRatio("summary", reporter.ratio("summaryAgainstBareReading"), 1.0, 1.5);
}
