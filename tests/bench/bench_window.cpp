// The program as a person meets it, under a private X server: the time from
// process start to the idle window mapped and the peak memory, each against
// a bare Qt Widgets window of the same size and place showing a line of text,
// in runs of alternating order (the old baseline, an empty 640x480 window, is
// run beside them and its ratios printed, not judged); the memory a
// 10000-task test adds, against the file's size; and how often the waiting
// program wakes up, idle and with a test waiting for an answer, against the
// 300 ms clock. Wake-ups are counted over KONTROLIX_BENCH_IDLE_SECONDS (30).
#include "bench_ratio.h"
#include "big_test.h"
#include "window_runs.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using kx::bench::PrivateDisplay;
using kx::bench::WindowRun;

constexpr double clockIntervalSeconds = 0.3;
constexpr int skipped = 77; // the test suite's code for a test that cannot run here

double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

struct Sample {
    double startMs = -1;
    double peakKiB = -1;
    std::optional<kx::bench::WindowPlace> place;
};

// A test opens with its description: OK (Enter) starts it.
void startTest(const PrivateDisplay& display) {
    std::this_thread::sleep_for(1500ms);
    const std::string press = "DISPLAY=" + display.display() + " xdotool key Return";
    if (std::system(press.c_str()) != 0)
        std::printf("xdotool could not press Enter\n");
}

// One start of a program: its start time and, once it has settled, its peak
// memory. With a test named, the test is started.
Sample sampleOf(const PrivateDisplay& display, const std::string& program,
                const std::vector<std::string>& arguments, std::chrono::milliseconds settle) {
    const WindowRun run(display, program, arguments);
    Sample sample;
    if (!run.startTime())
        return sample;
    sample.startMs = run.startTime()->count();
    sample.place = run.place();
    if (!arguments.empty())
        startTest(display);
    std::this_thread::sleep_for(settle);
    sample.peakKiB = static_cast<double>(kx::bench::peakResidentKiB(run.pid()));
    return sample;
}

// Wake-ups of a settled program over `seconds`, as a share of the clock's ticks.
double wakeUpShare(const PrivateDisplay& display, const std::vector<std::string>& arguments,
                   int seconds) {
    const WindowRun run(display, KONTROLIX_PROGRAM, arguments);
    if (!run.startTime())
        return -1;
    if (!arguments.empty())
        startTest(display);
    std::this_thread::sleep_for(2s);
    const long before = kx::bench::voluntarySwitches(run.pid());
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long after = kx::bench::voluntarySwitches(run.pid());
    if (before < 0 || after < 0)
        return -1;
    // One tick more: the interval may begin just before one and end just after another.
    const double ticks = std::floor(seconds / clockIntervalSeconds) + 1;
    std::printf("wake-ups over %d s: %ld (the clock ticks up to %.0f times)\n", seconds,
                after - before, ticks);
    return static_cast<double>(after - before) / ticks;
}

bool asked(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

int pairsAsked(int argc, char** argv) {
    const char* flag = "--benchmark_repetitions=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return std::max(3, std::atoi(argv[i] + std::strlen(flag)));
    return 9;
}

int idleSeconds() {
    const char* value = std::getenv("KONTROLIX_BENCH_IDLE_SECONDS");
    return value == nullptr ? 30 : std::max(1, std::atoi(value));
}

// The bare window's arguments: the size and place of the program's idle
// window; none (the screen's available area) when it was not seen.
std::vector<std::string> bareArguments(const std::optional<kx::bench::WindowPlace>& place) {
    if (!place)
        return {};
    std::printf("idle window: %dx%d at %d,%d\n", place->width, place->height, place->x, place->y);
    return {std::to_string(place->width), std::to_string(place->height), std::to_string(place->x),
            std::to_string(place->y)};
}

double ratioOf(double value, double baseline) {
    return value > 0 && baseline > 0 ? value / baseline : std::nan("");
}

// Start time and peak memory in runs of alternating order with the bare
// window (and the empty one), and the memory the test adds; returns non-zero
// when a goal fails.
int startAndMemory(const PrivateDisplay& display, const std::string& testPath, int pairs,
                   double testKiB) {
    std::vector<double> bareStart, ownStart, emptyStart, barePeak, ownPeak, emptyPeak, testPeak;
    // The files into the page cache, and the idle window's place.
    const std::vector<std::string> sameWindow =
        bareArguments(sampleOf(display, KONTROLIX_PROGRAM, {}, 0ms).place);
    sampleOf(display, BARE_WINDOW_PROGRAM, sameWindow, 0ms);
    sampleOf(display, BARE_WINDOW_PROGRAM, {"--empty"}, 0ms);
    enum Program { own, bare, empty };
    for (int i = 0; i < pairs; ++i) {
        const Program order[2][3] = {{bare, own, empty}, {own, bare, empty}};
        for (const Program program : order[i % 2]) {
            const Sample s =
                program == own
                    ? sampleOf(display, KONTROLIX_PROGRAM, {}, 500ms)
                    : sampleOf(display, BARE_WINDOW_PROGRAM,
                               program == bare ? sameWindow : std::vector<std::string>{"--empty"},
                               500ms);
            (program == own    ? ownStart
             : program == bare ? bareStart
                               : emptyStart)
                .push_back(s.startMs);
            (program == own    ? ownPeak
             : program == bare ? barePeak
                               : emptyPeak)
                .push_back(s.peakKiB);
        }
        testPeak.push_back(sampleOf(display, KONTROLIX_PROGRAM, {testPath}, 2000ms).peakKiB);
    }
    std::printf("start: %.1f ms, bare window %.1f ms, empty window %.1f ms (medians of %d "
                "paired runs)\n",
                median(ownStart), median(bareStart), median(emptyStart), pairs);
    std::printf("peak memory: idle %.0f KiB, bare window %.0f KiB, empty window %.0f KiB, with "
                "the test %.0f KiB (file %.0f KiB)\n",
                median(ownPeak), median(barePeak), median(emptyPeak), median(testPeak), testKiB);
    std::printf("against the empty 640x480 window without text (not a goal): start %.2f, "
                "memory_idle %.2f\n",
                ratioOf(median(ownStart), median(emptyStart)),
                ratioOf(median(ownPeak), median(emptyPeak)));

    int failed = 0;
    failed |= kx::bench::reportRatio("start", median(ownStart), median(bareStart), 1.5);
    failed |= kx::bench::reportRatio("memory_idle", median(ownPeak), median(barePeak), 1.3);
    const bool bothPeaks = median(testPeak) > 0 && median(ownPeak) > 0;
    failed |= kx::bench::reportRatio(
        "memory_test", bothPeaks ? median(testPeak) - median(ownPeak) : -1, testKiB, 3);
    return failed;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("KONTROLIX_HOME", KONTROLIX_RESOURCES, 0);
    const PrivateDisplay display;
    const QByteArray testBytes = kx::bench::bigTestBytes();
    char folder[] = "/tmp/kontrolix-bench-test.XXXXXX";
    const std::string testPath = std::string(::mkdtemp(folder) ? folder : "/tmp") + "/big.ktx";
    QFile testFile(QString::fromStdString(testPath));
    const bool written = testFile.open(QIODevice::WriteOnly) &&
                         testFile.write(testBytes) == testBytes.size() && testFile.flush();
    testFile.close();
    // The test suite's short check: the idle window's wake-ups alone.
    const bool idleOnly = asked(argc, argv, "--wakeups-idle-only");
    if (!display.ok() || !written) {
        std::printf("bench start ratio=nan goal=1.5 FAIL (%s)\n",
                    display.ok() ? "the test file was not written" : "no Xvfb");
        return idleOnly && !display.ok() ? skipped : 1;
    }

    int failed = idleOnly ? 0
                          : startAndMemory(display, testPath, pairsAsked(argc, argv),
                                           static_cast<double>(testBytes.size()) / 1024);
    const int seconds = idleSeconds();
    failed |= kx::bench::reportRatio("wakeups_idle", wakeUpShare(display, {}, seconds), 1, 1);
    if (!idleOnly)
        failed |=
            kx::bench::reportRatio("wakeups_test", wakeUpShare(display, {testPath}, seconds), 1, 1);
    std::filesystem::remove_all(folder);
    return failed;
}
