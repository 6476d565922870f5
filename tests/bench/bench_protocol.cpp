// Writing a 10000-row protocol workbook with its formats and page the way the
// program saves it (made in a private temporary file, then saved whole with
// the save helper), next to libxlsxwriter writing the same cells with no
// formatting, measured in turns with it.
#include "bench_ratio.h"
#include "core/files/save_file.h"
#include "core/results/protocol_sheet.h"
#include "platform/workbook/xlsx_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

// Both writers get exactly these rows, taken from the one cached sheet.
constexpr int rowCount = 10000;

// Built once and kept, so laying out the input as a sheet is never timed, only turning the sheet
// into a workbook and writing it.
const kx::ports::ProtocolSheet& sheet() {
    static const kx::ports::ProtocolSheet built = [] {
        kx::results::ProtocolInput input;
        input.FileName = QStringLiteral("/школа/большой.ktx");
        input.test_name = QStringLiteral("Большой тест");
        input.person = QStringLiteral("Иванов И.И.");
        input.startedAt = QStringLiteral("2026-03-02 09:00:00");
        input.endedAt = QStringLiteral("2026-03-02 11:00:00");
        input.rightPercent = QStringLiteral("75");
        input.txt_2 = QStringLiteral("хорошо");
        input.separator = {u',', u'.'};
        // The answer text cycles through i % 7, so only seven distinct answer strings repeat down
        // the 10000 rows.
        for (int i = 1; i <= rowCount; ++i)
            input.rows.push_back(
                {QString::number(i),
                 QStringLiteral("Вопрос номер %1: выберите верное утверждение").arg(i),
                 QStringLiteral("Вариант ответа %1").arg(i % 7), QStringLiteral("0,75"),
                 QStringLiteral("1")});
        return kx::results::protocolSheet(input);
    }();
    return built;
}

// The program's save: the workbook made with its formats, saved whole.
bool writeProtocolOnce(const QString& path) {
    // makeXlsx builds the whole workbook in memory. When it yields no bytes, the false return ends
    // the run with an error.
    const kx::ports::WorkbookBytes made = kx::platform::makeXlsx(sheet());
    // Every iteration saves to the same path.
    return made.bytes && kx::files::saveFile(path, *made.bytes).ok();
}

void writePlainCellsOnce(const QByteArray& path) {
    lxw_workbook* workbook = workbook_new(path.constData());
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, nullptr);
    for (const kx::ports::SheetCell& cell : sheet().cells) {
        // Sheet cells count rows from 1 and libxlsxwriter from 0, so row 1 becomes 0. Columns are
        // passed as they are.
        const auto row = static_cast<lxw_row_t>(cell.row - 1);
        const auto column = static_cast<lxw_col_t>(cell.column);
        // Numbers go in as numbers and everything else as UTF-8 strings, all with no format. This
        // is the least a workbook of these cells needs.
        if (cell.number)
            worksheet_write_number(worksheet, row, column, *cell.number, nullptr);
        else
            worksheet_write_string(worksheet, row, column, cell.text.toUtf8().constData(), nullptr);
    }
    // workbook_close writes the file to disk and frees the workbook, so the whole write falls
    // inside the timed call.
    workbook_close(workbook);
}

void writeAgainstPlainCells(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("protocol.xlsx"));
    const QByteArray plainPath = QFile::encodeName(folder.filePath(QStringLiteral("plain.xlsx")));
    // The plain write is both baseline and warm-up, so an untimed plain write comes before each
    // timed one.
    const auto plain = [&] { writePlainCellsOnce(plainPath); };
    kx::bench::measureInTurns(
        state, [&] { return writeProtocolOnce(path); }, plain, plain);
}

BENCHMARK(writeAgainstPlainCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The program's formatted save may cost up to half as much again as the plain cells.
    return kx::bench::reportRatio("protocol", reporter.ratio("writeAgainstPlainCells"), 1.0, 1.5);
}
