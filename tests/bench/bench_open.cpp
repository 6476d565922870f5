// Opening a 10000-task keystream-mode test from disk as the program opens it
// (the working copy written and flushed, the file read, deciphered and split
// into the model, the settings and last result looked at), next to reading
// the same file and translating its bytes through a 256-entry table. The
// working copy alone is measured against a plain copy: read, write, fsync.
#include "bench_ratio.h"
#include "big_test.h"
#include "core/flow/opening/opening_working_copy.h"
#include "core/flow/opening/room.h"
#include "core/testfile/raw_test_file.h"
#include "session_fixture.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

using kx::bench::taskCount;

const QByteArray& testBytes() {
    static const QByteArray bytes = kx::bench::bigTestBytes();
    return bytes;
}

// One fixture for every opening: the program keeps its session too.
kx::testing::SessionFixture& fixture() {
    static kx::testing::SessionFixture f;
    return f;
}

const QString& testPath() {
    static const QString path = fixture().putBesideTest(QStringLiteral("big.ktx"), testBytes());
    return path;
}

void openFromDisk(benchmark::State& state) {
    kx::testing::SessionFixture& f = fixture();
    const QString& path = testPath();
    for (auto _ : state) {
        // A different test was open before, so the task lines are read.
        f.session.state.FileName_.clear();
        f.session.state.data_open = false;
        f.dialogs.fileAnswers.push_back(path);
        kx::flow::openTest(f.session);
        if (!f.session.state.data_open || f.session.model.taskCount() != taskCount) {
            state.SkipWithError("the test was not opened");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * testBytes().size());
}

std::vector<char> readWhole(const char* path) {
    std::vector<char> bytes(static_cast<std::size_t>(testBytes().size()));
    const int fd = ::open(path, O_RDONLY);
    const ssize_t got = fd < 0 ? -1 : ::read(fd, bytes.data(), bytes.size());
    if (fd >= 0)
        ::close(fd);
    bytes.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return bytes;
}

void readAndTranslate(benchmark::State& state) {
    const QByteArray path = QFile::encodeName(testPath());
    std::array<char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<char>(255 - i);
    for (auto _ : state) {
        const std::vector<char> bytes = readWhole(path.constData());
        std::vector<char> out(bytes.size());
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        char* to = out.data();
        const std::size_t size = bytes.size();
        for (std::size_t i = 0; i < size; ++i)
            to[i] = table[in[i]];
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * testBytes().size());
}

void workingCopy(benchmark::State& state) {
    const QString copy = fixture().tempDir.filePath(QStringLiteral("copy.ktx"));
    for (auto _ : state) {
        const auto made = kx::flow::makeWorkingCopy(testPath(), copy);
        if (!made.bytes) {
            state.SkipWithError("the working copy was not made");
            break;
        }
    }
}

void plainCopy(benchmark::State& state) {
    const QByteArray from = QFile::encodeName(testPath());
    const QByteArray to = QFile::encodeName(fixture().tempDir.filePath(QStringLiteral("plain")));
    for (auto _ : state) {
        const std::vector<char> bytes = readWhole(from.constData());
        const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const bool written =
            fd >= 0 &&
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!written) {
            state.SkipWithError("the plain copy was not written");
            break;
        }
    }
}

BENCHMARK(openFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(readAndTranslate)->Unit(benchmark::kMillisecond);
BENCHMARK(workingCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(plainCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int opening = kx::bench::reportRatio("open", reporter.time("openFromDisk"),
                                               reporter.time("readAndTranslate"), 4);
    const int copying = kx::bench::reportRatio("open_copy", reporter.time("workingCopy"),
                                               reporter.time("plainCopy"), 1);
    return opening != 0 ? opening : copying;
}
