// One tick of the 300 ms clock as the window runs it (the session's tick and
// the redraw of what changed), offscreen: idle, and with a 10000-task test
// waiting for an answer. The baseline is an empty slot of a timer, reached
// the same way. The goal is 10 µs a tick; as a ratio it is 10 µs over the
// empty slot's time in the same run.
#include "bench_ratio.h"
#include "big_test.h"
#include "session_fixture.h"

#include "core/flow/session/test_session.h"
#include "core/shell/startup.h"
#include "platform/qt_pictures.h"
#include "ui/main_window.h"
#include "ui/qt_text_measure.h"
#include "ui/startup_inputs.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using namespace kx;

constexpr double goalMicroseconds = 10;

// The real window over the real session and the tests' fakes of the ports.
struct Program {
    testing::SessionFixture f;
    ui::TwipsScale scale{96, 96};
    ui::QtTextMeasure measure{scale};
    platform::QtPictures pictures;
    std::unique_ptr<flow::TestSession> session;
    std::unique_ptr<ui::MainWindow> window;
    QTimer* clock = nullptr;

    explicit Program(const QByteArray& test) {
        QString testPath;
        if (!test.isEmpty())
            testPath = f.putBesideTest(QStringLiteral("big.ktx"), test);
        auto inputs = ui::gatherStartupInputs(f.session.env.programFolder, testPath, f.keyboard,
                                              QGuiApplication::primaryScreen());
        flow::Environment environment = f.session.env;
        environment.screen = inputs.screen;
        environment.twipsPerPixelX = scale.twipsPerPixelX();
        environment.twipsPerPixelY = scale.twipsPerPixelY();
        session = std::make_unique<flow::TestSession>(
            flow::SessionPorts{f.dialogs, f.clock, f.random, f.keyboard, measure, pictures, f.media,
                               f.tones, f.help, f.windows, f.dictionaries, f.spellingWindow,
                               f.shell, f.about, f.workbooks, f.printer},
            environment, shell::Form_Load(inputs));
        window = std::make_unique<ui::MainWindow>(*session, scale);
        window->show();
        session->start();
        window->render();
        clock = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        clock->stop(); // the benchmark gives the ticks
        clock->start(1'000'000);
        tick(); // the test starts on the first tick after the opening
    }

    // As Timer1 fires: a timer event at the timer, 300 ms after the last.
    void tick() {
        f.clock.moment = f.clock.moment.addMSecs(ui::MainWindow::clockIntervalMs);
        QTimerEvent event(clock->timerId());
        QCoreApplication::sendEvent(clock, &event);
    }
};

void runTicks(benchmark::State& state, Program& program) {
    if (program.clock == nullptr) {
        state.SkipWithError("the window has no clock");
        return;
    }
    for (auto _ : state)
        program.tick();
}

// Made on first use, ended by main while the application still exists.
std::unique_ptr<Program> idle;
std::unique_ptr<Program> waiting;

void idleTick(benchmark::State& state) {
    if (!idle)
        idle = std::make_unique<Program>(QByteArray());
    runTicks(state, *idle);
}

void testTick(benchmark::State& state) {
    if (!waiting)
        waiting = std::make_unique<Program>(bench::bigTestBytes());
    if (waiting->session->context().model.taskCount() != bench::taskCount) {
        state.SkipWithError("the test did not open");
        return;
    }
    runTicks(state, *waiting);
}

void emptyTimerSlot(benchmark::State& state) {
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [] {});
    timer.start(1'000'000);
    for (auto _ : state) {
        QTimerEvent event(timer.timerId());
        QCoreApplication::sendEvent(&timer, &event);
    }
}

BENCHMARK(idleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(testTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(emptyTimerSlot)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    idle.reset();
    waiting.reset();
    const double empty = reporter.time("emptyTimerSlot");
    const double idle = reporter.time("idleTick");
    const double test = reporter.time("testTick");
    std::printf("tick: idle %.2f µs, test waiting %.2f µs, empty timer slot %.3f µs\n", idle, test,
                empty);
    const double goal = empty > 0 ? goalMicroseconds / empty : 0;
    const int idleFailed = bench::reportRatio("tick_idle", idle, empty, goal);
    const int testFailed = bench::reportRatio("tick_test", test, empty, goal);
    return idleFailed | testFailed;
}
