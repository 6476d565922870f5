// Booking an answer with its journal record (accumulators, protocol row, the
// record framed and flushed to the disk), next to a bare write and fdatasync of
// the same record's bytes, measured in turns: the journal may cost little more than
// the disk flush it needs anyway.
#include "bench_ratio.h"
#include "core/flow/answering/room.h"
#include "core/flow/record/room.h"
#include "session_fixture.h"
#include "test_file_builder.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The first flushes of a new file cost more (the file system allocates):
// both sides start timing on a file already flushed this often.
constexpr int warmUpFlushes = 50;

struct BookingRun {
    kx::testing::SessionFixture f;

    BookingRun() {
        f.loadTest(kx::testing::TestFileBuilder()
                       .singleChoice(QStringLiteral("Сколько будет 2+2?"),
                                     {{QStringLiteral("4"), QStringLiteral("1")},
                                      {QStringLiteral("5"), QStringLiteral("0")}})
                       .raw());
        auto& state = f.session.state;
        state.Nom_vop[1] = 1;
        state.nt = 1;
        state.Sum_bal = 1;
        state.Max_otv = 1;
        state.Sum_otv = 1;
        f.session.model.header.Protokol = true;
        state.P_num = 1;
        kx::flow::journalStart(f.session);
        if (!f.session.journal.isOpen())
            std::abort();
    }

    void book() {
        kx::flow::addToAccumulators(f.session, 1);
        kx::flow::writeProtocolColumns(f.session, 1);
        f.session.state.P_num = 2; // one protocol row, rewritten every time
        kx::flow::journalAnswer(f.session, 1);
        f.session.state.P_num = 1;
    }
};

// The bytes of one answer record as the booking writes them.
QByteArray recordBytes() {
    BookingRun run;
    const QString path = run.f.session.journal.path();
    const auto before = QFileInfo(path).size();
    run.book();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(before))
        std::abort();
    return file.readAll();
}

// Appends the record's bytes and flushes them, as the journal must at least.
class BareWrite {
public:
    BareWrite() : bytes(recordBytes()) {
        const QByteArray name = QFile::encodeName(folder.filePath(QStringLiteral("bare")));
        fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        for (int i = 0; i < warmUpFlushes; ++i)
            (*this)();
    }
    BareWrite(const BareWrite&) = delete;
    BareWrite& operator=(const BareWrite&) = delete;
    ~BareWrite() { ::close(fd); }

    void operator()() {
        if (::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size() ||
            ::fdatasync(fd) != 0)
            failed = true;
    }

    bool failed = false;

private:
    QByteArray bytes;
    QTemporaryDir folder;
    int fd = -1;
};

void bookAgainstBareWrite(benchmark::State& state) {
    BookingRun run;
    for (int i = 0; i < warmUpFlushes; ++i)
        run.book();
    BareWrite bare;
    kx::bench::measureInTurns(
        state,
        [&] {
            run.book();
            return !bare.failed;
        },
        [&] { bare(); }, [&] { bare(); });
}

BENCHMARK(bookAgainstBareWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kx::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return kx::bench::reportRatio("journal", reporter.ratio("bookAgainstBareWrite"), 1.0, 1.2);
}
