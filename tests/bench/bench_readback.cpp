// Reading back a 1100-row protocol workbook (cells, shared strings, numbers),
// next to unzipping the same sheet and strings and scanning their XML with no
// interpretation, measured in turns with it.
#include "bench_ratio.h"
#include "core/results/protocol_readback.h"
#include "core/results/protocol_sheet.h"
#include "platform/workbook/workbook_readers.h"
#include "platform/workbook/xlsx_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <zip.h>

namespace {

// As many rows as the readback takes at most, so the whole written sheet is read and every row is
// counted.
constexpr int rowCount = kx::results::maxReadBackRows;

// The workbook is written on the first call, into a folder kept for the process. That first call
// happens before measureInTurns, so the write is never timed.
QString workbookPath() {
    static QTemporaryDir folder;
    static const QString path = [] {
        kx::results::ProtocolInput input;
        input.startedAt = QStringLiteral("2026-03-02 09:00:00");
        input.separator = {u',', u'.'};
        // Every row gets the same "0,5" and "10" in its last two fields. The work expects
        // imperfectTasks to list all rowCount of them.
        for (int i = 1; i <= rowCount; ++i)
            input.rows.push_back(
                {QString::number(i),
                 QStringLiteral("Вопрос номер %1: выберите верное утверждение").arg(i),
                 QStringLiteral("Вариант %1").arg(i), QStringLiteral("0,5"), QStringLiteral("10")});
        const QString written = folder.filePath(QStringLiteral("protocol.xlsx"));
        // A true result from writeXlsx is taken as failure and aborts before any timing.
        if (kx::platform::writeXlsx(kx::results::protocolSheet(input), written))
            std::abort();
        return written;
    }();
    return path;
}

bool readBackOnce(const QString& path) {
    // Only the rows up to lastReadBackSheetRow and the readBackColumns are read, the same range
    // the check below relies on.
    const auto read = kx::platform::readXlsx(path, kx::results::lastReadBackSheetRow,
                                             kx::results::readBackColumns);
    // The run fails unless content came back and all rowCount rows come out of imperfectTasks.
    return read.content && kx::results::imperfectTasks(*read.content).size() == rowCount;
}

// Counts the '<' in one part, which forces every byte to be inflated and looked at. Returns -1
// when the part is not in the archive.
long scanPart(zip_t* archive, const char* name) {
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) != 0)
        return -1;
    zip_file_t* file = zip_fopen(archive, name, 0);
    // The buffer is sized to the part's uncompressed size from zip_stat and filled by one read.
    std::string bytes(stat.size, '\0');
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return static_cast<long>(std::count(bytes.begin(), bytes.end(), '<'));
}

void unzipAndScanOnce(const QByteArray& path) {
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_RDONLY, &error);
    // The two counts are summed into one value and kept from the optimiser, so neither scan can be
    // dropped.
    benchmark::DoNotOptimize(scanPart(archive, "xl/worksheets/sheet1.xml") +
                             scanPart(archive, "xl/sharedStrings.xml"));
    zip_discard(archive);
}

void readBackAgainstUnzipping(benchmark::State& state) {
    const QString path = workbookPath();
    const QByteArray name = QFile::encodeName(path);
    // The unzip-and-scan is both baseline and warm-up.
    const auto unzipAndScan = [&] { unzipAndScanOnce(name); };
    kx::bench::measureInTurns(
        state, [&] { return readBackOnce(path); }, unzipAndScan, unzipAndScan);
}

BENCHMARK(readBackAgainstUnzipping)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Reading back may cost at most twice the bare unzip and scan.
    return kx::bench::reportRatio("readback", reporter.ratio("readBackAgainstUnzipping"), 1.0, 2);
}
