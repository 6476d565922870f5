// Opening a 10000-task keystream-mode test held in memory (decipher, split,
// fill the model), next to copying the same bytes and counting their lines,
// measured in the same run.
#include "bench_ratio.h"
#include "core/testfile/raw_test_file.h"
#include "core/testfile/test_reader.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int taskCount = 10000;

QStringList header() {
    QStringList fields = {QStringLiteral("Большой тест"), QStringLiteral("Без протокола")};
    for (int i = 0; i < 8; ++i)
        fields.append(QStringLiteral("Оценка"));
    fields << QStringLiteral("Автор, школа") << QString() << QStringLiteral("85,5")
           << QStringLiteral("70") << QStringLiteral("50") << QStringLiteral("1")
           << QString::number(taskCount) << QStringLiteral("40") << QStringLiteral("1800");
    for (int k = 1; k <= 12; ++k)
        fields.append(QStringLiteral("0"));
    return fields;
}

// Every third task is a wide line with twelve cells; the rest have six.
QStringList task(int number) {
    const bool wide = number % 3 == 0;
    QStringList fields(wide ? 28 : 16);
    fields[0] = QStringLiteral("%1Вопрос номер %2: выберите верное утверждение о предмете")
                    .arg(QChar(number % 2 ? u'а' : u'м'))
                    .arg(number);
    for (int n = 1; n <= (wide ? 12 : 6); ++n) {
        const int cell = n <= 6 ? n : n + 9;
        fields[cell] = QStringLiteral("Вариант ответа %1 к вопросу %2").arg(n).arg(number);
        fields[cell + 6] = n == 1 ? QStringLiteral("1,5") : QStringLiteral("0");
    }
    return fields;
}

const QByteArray& testBytes() {
    static const QByteArray bytes = [] {
        kx::testfile::RawTestFile file;
        file.headerFields = header();
        file.optionsFields = {"0", "", "", "", "", "0", "1", "", "0", "0"};
        file.taskLines.reserve(taskCount);
        for (int i = 1; i <= taskCount; ++i)
            file.taskLines.append(task(i));
        return kx::testfile::encipherTestFile(file);
    }();
    return bytes;
}

// The model of the previous round is freed outside the timing: freeing it is
// not part of reading.
void readTest(benchmark::State& state) {
    const QByteArray& bytes = testBytes();
    kx::testfile::TestReadInputs inputs;
    for (auto _ : state) {
        auto result = kx::testfile::readTestFile(bytes, inputs);
        if (!result.ok() || result.model.taskCount() != taskCount) {
            const QByteArray why =
                result.error ? kx::testfile::errorText(*result.error).toUtf8() : "too few tasks";
            state.SkipWithError(why.constData());
            break;
        }
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        result = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void copyAndCountLines(benchmark::State& state) {
    const QByteArray& bytes = testBytes();
    for (auto _ : state) {
        QByteArray copy(bytes.constData(), bytes.size());
        benchmark::DoNotOptimize(copy.count('\n'));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

BENCHMARK(readTest)->Unit(benchmark::kMillisecond);
BENCHMARK(copyAndCountLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double readMs = reporter.time("readTest");
    const int exitCode =
        kx::bench::reportRatio("open", readMs, reporter.time("copyAndCountLines"), 10);
    std::printf("bench open read=%.2f ms (CPU) target=50 ms %s (%d tasks, %lld bytes)\n", readMs,
                readMs < 50 ? "ok" : "FAIL", taskCount, static_cast<long long>(testBytes().size()));
    return exitCode;
}
