// Reading a 5000-question Moodle XML bank held in memory (parse, HTML to
// text, answers into tasks), next to parsing the same bytes with the XML
// parser alone, measured in turns with it.
#include "bank_moodle.h"
#include "bench_ratio.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <pugixml.hpp>

namespace {

// The work's result is checked against this count, so a read that drops or merges questions fails
// the run instead of timing less work.
constexpr int questionCount = 5000;

// Four question types in turn, with HTML texts as a web system writes them.
kx::kxtool::BankQuestion question(int n) {
    using kx::kxtool::BankKind;
    kx::kxtool::BankQuestion q;
    // n / 500 sets the category: n from 1 to 499 falls in 0, 500 to 999 in 1, and n = 5000 in 10,
    // so the bank has 11 categories.
    q.category = QStringLiteral("Тема %1").arg(n / 500);
    q.question = QStringLiteral("Вопрос номер %1: выберите верное утверждение о предмете").arg(n);
    // n % 4 picks the type: 0 single, 1 multiple, 2 text, 3 matching. For n from 1 to 5000 each
    // type gets 1250 questions.
    switch (n % 4) {
    case 0:
    case 1:
        q.kind = n % 4 ? BankKind::Multiple : BankKind::Single;
        // Five choices, and only the first carries 1.0.
        for (int i = 1; i <= 5; ++i)
            q.choices.append({QStringLiteral("Вариант ответа %1 к вопросу %2").arg(i).arg(n),
                              i == 1 ? 1.0 : 0.0});
        break;
    case 2:
        q.kind = BankKind::Text;
        q.choices = {{QStringLiteral("ответ %1").arg(n), 1}, {QStringLiteral("%1").arg(n), 0.5}};
        break;
    default:
        q.kind = BankKind::Matching;
        q.items = {QStringLiteral("Франция"), QStringLiteral("Германия"), QStringLiteral("Италия")};
        q.right = {QStringLiteral("Рим"), QStringLiteral("Париж"), QStringLiteral("Берлин")};
        // The pairs use the values 1 to 3, the count of entries in items and right, and each value
        // appears once on each side.
        q.pairs = {{1, 2}, {2, 3}, {3, 1}};
    }
    return q;
}

const QByteArray& bankBytes() {
    // Built on the first call and kept for the process, before measureInTurns starts, so writing
    // the bank is never timed; main's later call returns the same bytes.
    static const QByteArray bytes = [] {
        kx::kxtool::Bank bank;
        for (int n = 1; n <= questionCount; ++n)
            bank.questions << question(n);
        // Anything writeMoodle reports in lost is not looked at here.
        QStringList lost;
        return kx::kxtool::writeMoodle(bank, lost);
    }();
    return bytes;
}

void readAgainstParsing(benchmark::State& state) {
    const QByteArray& bytes = bankBytes();
    // The baseline parses the bytes into a DOM and drops it, with no conversion to questions. It
    // is passed as baseline and as warm-up, so an untimed parse runs before each timed one.
    const auto parse = [&] {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.constData(), size_t(bytes.size())));
    };
    kx::bench::measureInTurns(
        state,
        [&] {
            const kx::kxtool::Bank bank = kx::kxtool::readMoodle(bytes, {});
            benchmark::DoNotOptimize(bank);
            // False makes measureInTurns stop with an error, so a lossy read shows as a failed
            // benchmark rather than a fast one.
            return bank.questions.size() == questionCount;
        },
        parse, parse);
}

BENCHMARK(readAgainstParsing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The read's own CPU milliseconds per iteration, as a median over repetitions, or -1 when the
    // benchmark did not run.
    const double readMs = reporter.counterMedian("readAgainstParsing", "work_ms");
    const int exitCode =
        kx::bench::reportRatio("import", reporter.ratio("readAgainstParsing"), 1.0, 3);
    // A second, absolute limit of one second of CPU per read, next to the ratio goal of 3. A
    // negative readMs fails it.
    const bool fast = readMs >= 0 && readMs < 1000;
    std::printf("bench import read=%.2f ms (CPU) target=1000 ms %s (%d questions, %lld bytes)\n",
                readMs, fast ? "ok" : "FAIL", questionCount,
                static_cast<long long>(bankBytes().size()));
    // The ratio's failure code comes first. Otherwise the exit code is 1 only when the absolute
    // limit failed.
    return exitCode != 0 ? exitCode : (fast ? 0 : 1);
}
