// Opening a 10000-task keystream-mode test from disk as the program opens it
// (the working copy written, the file read, deciphered and split into the
// model, the settings and last result looked at), in turns with reading the
// same file and translating its bytes through a 256-entry table. The working
// copy alone is measured in turns with a plain copy as a copying tool makes
// it.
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

// One opening as the window's Open command runs it. A different test was
// open before, so the task lines are read.
bool openOnce() {
    kx::testing::SessionFixture& f = fixture();
    f.session.state.FileName_.clear();
    f.session.state.data_open = false;
    f.dialogs.fileAnswers.push_back(testPath());
    kx::flow::openTest(f.session);
    return f.session.state.data_open && f.session.model.taskCount() == taskCount;
}

// Reads the whole file into bytes, which has room for it; false when it
// could not be read whole.
bool readWhole(const char* path, std::vector<char>& bytes) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    const ssize_t got = fd < 0 ? -1 : ::read(fd, bytes.data(), bytes.size());
    if (fd >= 0)
        ::close(fd);
    return got == static_cast<ssize_t>(bytes.size());
}

// The least reading and translating the file can cost: into buffers made
// once, so neither zero-filling nor the first touch of new memory counts.
class Translation {
public:
    Translation()
        : path(QFile::encodeName(testPath())), bytes(std::size_t(testBytes().size())),
          out(bytes.size()) {
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<char>(255 - i);
    }

    bool operator()() {
        if (!readWhole(path.constData(), bytes))
            return false;
        const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
        char* to = out.data();
        const std::size_t size = bytes.size();
        for (std::size_t i = 0; i < size; ++i)
            to[i] = table[in[i]];
        benchmark::DoNotOptimize(out.data());
        return true;
    }

private:
    QByteArray path;
    std::vector<char> bytes;
    std::vector<char> out;
    std::array<char, 256> table{};
};

void openAgainstTranslation(benchmark::State& state) {
    Translation translation;
    bool translated = true;
    kx::bench::measureInTurns(
        state, [&] { return translated && openOnce(); }, [&] { translated = translation(); },
        [&] { translated = translation(); });
}

// A plain copy as a copying tool makes it: the test read into a buffer made
// once, the copy truncated and written, and left to the system to flush.
class PlainCopy {
public:
    PlainCopy()
        : from(QFile::encodeName(testPath())),
          to(QFile::encodeName(fixture().tempDir.filePath(QStringLiteral("plain")))),
          bytes(std::size_t(testBytes().size())) {}

    bool operator()() {
        if (!readWhole(from.constData(), bytes))
            return false;
        const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool written =
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return ::close(fd) == 0 && written;
    }

private:
    QByteArray from;
    QByteArray to;
    std::vector<char> bytes;
};

void workingCopyAgainstPlainCopy(benchmark::State& state) {
    const QString copy = fixture().tempDir.filePath(QStringLiteral("copy.ktx"));
    PlainCopy plainCopy;
    bool copied = true;
    kx::bench::measureInTurns(
        state, [&] { return copied && kx::flow::makeWorkingCopy(testPath(), copy).bytes; },
        [&] { copied = plainCopy(); });
}

BENCHMARK(openAgainstTranslation)->Unit(benchmark::kMillisecond);
BENCHMARK(workingCopyAgainstPlainCopy)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const int opening =
        kx::bench::reportRatio("open", reporter.ratio("openAgainstTranslation"), 1.0, 4);
    const int copying =
        kx::bench::reportRatio("open_copy", reporter.ratio("workingCopyAgainstPlainCopy"), 1.0, 1);
    return opening != 0 ? opening : copying;
}
