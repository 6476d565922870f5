// Deciphering a 3 MB keystream-mode test body, next to the least a byte-wise
// cipher can cost: a 256-entry table translation of the same lines into new
// arrays, through raw pointers, measured in turns with it.
#include "bench_ratio.h"
#include "core/cipher/line_cipher.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

// The loop adds whole lines until the total reaches this size: 3,145,728 bytes take 10,486 lines
// of 300 bytes.
constexpr int bodyBytes = 3 * 1024 * 1024;
constexpr int lineLength = 300;

// Lines of letters, digits and field separators, enciphered as a writer would.
QList<QByteArray> encipheredBody() {
    // Built once and kept in a function-local static, so each run deciphers the same lines, and
    // the fixed seed gives the same text on every start.
    static const QList<QByteArray> body = [] {
        std::mt19937 engine(7);
        const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ0123456789 @,.";
        QList<QByteArray> lines;
        kx::cipher::LineCipher cipher;
        cipher.startKeystream(64);
        for (int total = 0; total < bodyBytes; total += lineLength) {
            QByteArray line(lineLength, ' ');
            for (char& c : line)
                c = letters[engine() % (sizeof(letters) - 1)];
            lines.append(cipher.cript(line, true));
        }
        return lines;
    }();
    return body;
}

void decipherBody(const QList<QByteArray>& lines, kx::cipher::LineCipher& cipher, int times) {
    for (int t = 0; t < times; ++t) {
        // The keystream is restarted before every pass, as it was before the body was enciphered.
        cipher.startKeystream(64);
        for (const auto& line : lines)
            benchmark::DoNotOptimize(cipher.encript(line, true));
    }
}

void translateByTable(const QList<QByteArray>& lines, const std::array<char, 256>& table) {
    for (const auto& line : lines) {
        // Left unfilled, since every byte is written in the loop below.
        QByteArray out(line.size(), Qt::Uninitialized);
        const auto* in = reinterpret_cast<const unsigned char*>(line.constData());
        char* to = out.data();
        const qsizetype size = line.size();
        for (qsizetype i = 0; i < size; ++i)
            to[i] = table[in[i]];
        benchmark::DoNotOptimize(out);
    }
}

void decipherAgainstTranslation(benchmark::State& state) {
    const auto lines = encipheredBody();
    kx::cipher::LineCipher cipher;
    const int times = kx::bench::slowdown();
    std::array<char, 256> table{};
    // Any full table serves the comparison; this one maps each byte to 255 minus it.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<char>(255 - i);
    const auto translation = [&] { translateByTable(lines, table); };
    kx::bench::measureInTurns(
        state,
        [&] {
            decipherBody(lines, cipher, times);
            return true;
        },
        translation, translation);
}

BENCHMARK(decipherAgainstTranslation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Reports the measured ratio under the name cipher with the bounds 1.0 and 1.5, and its result
    // becomes the program's exit status.
    return kx::bench::reportRatio("cipher", reporter.ratio("decipherAgainstTranslation"), 1.0, 1.5);
}
