#pragma once
// The benchmarks' common end: Google Benchmark's usual table, then one line
// "bench NAME ratio=R goal=G ok|FAIL" comparing the work measured with a
// baseline measured in the same run. CPU time is used, so other work on the
// machine disturbs the ratio less. Work and baseline are best measured in
// turns (measureInTurns), the ratio then the median of the repetitions'
// ratios; time() gives the median time of a benchmark run on its own.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace kx::bench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // No colour codes: the summary lines must start with "bench".
    RatioReporter() : benchmark::ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration) {
                repetitions[name].push_back(run.GetAdjustedCPUTime());
                for (const auto& [key, counter] : run.counters)
                    counters[name][key].push_back(counter.value);
            } else if (run.aggregate_name == "median") {
                medians[name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median CPU time per iteration of a benchmark, in its own unit, or
    // a negative number when it did not run.
    double time(const std::string& name) const {
        if (const auto found = medians.find(name); found != medians.end())
            return found->second;
        const auto found = repetitions.find(name);
        if (found == repetitions.end() || found->second.empty())
            return -1.0;
        return median(found->second);
    }

    // The median over the repetitions of a benchmark measured in turns (see
    // measureInTurns) of its work's time over its baseline's, or a negative
    // number when it did not run.
    double ratio(const std::string& name) const { return counterMedian(name, "ratio"); }

    // The median over the repetitions of a benchmark of one of its counters,
    // or a negative number when it did not run.
    double counterMedian(const std::string& name, const std::string& key) const {
        const auto found = counters.find(name);
        if (found == counters.end())
            return -1.0;
        const auto values = found->second.find(key);
        return values == found->second.end() || values->second.empty() ? -1.0
                                                                       : median(values->second);
    }

private:
    static double median(std::vector<double> values) {
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    std::map<std::string, std::vector<double>> repetitions;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters;
    std::map<std::string, double> medians;
};

// The CPU time the calling thread has used, in seconds: the clock of Google
// Benchmark's CPU column.
inline double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs the measured work and its baseline in turns, each iteration both, the
// order swapped every iteration, each timed on the thread's CPU clock. The
// speed of this machine drifts from second to second (it shares its host),
// and two benchmarks run apart meet different speeds; in turns both meet the
// same. Each repetition reports the counters work_ms and baseline_ms (per
// iteration) and ratio, their quotient; RatioReporter::ratio takes the median
// of the repetitions' ratios. work returns false when it failed.
template <class Work, class Baseline, class Warm = void (*)()>
void measureInTurns(
    benchmark::State& state, Work&& work, Baseline&& baseline, Warm&& warmBaseline = [] {}) {
    double workSeconds = 0;
    double baselineSeconds = 0;
    bool workFirst = true;
    const auto timeWork = [&] {
        const double start = threadCpuSeconds();
        const bool worked = work();
        workSeconds += threadCpuSeconds() - start;
        return worked;
    };
    const auto timeBaseline = [&] {
        warmBaseline();
        const double start = threadCpuSeconds();
        baseline();
        baselineSeconds += threadCpuSeconds() - start;
    };
    for (auto _ : state) {
        bool worked = true;
        if (workFirst) {
            worked = timeWork();
            timeBaseline();
        } else {
            timeBaseline();
            worked = timeWork();
        }
        if (!worked) {
            state.SkipWithError("the measured work failed");
            return;
        }
        workFirst = !workFirst;
    }
    const auto perIteration = [&state](double seconds) {
        return seconds * 1e3 / static_cast<double>(state.iterations());
    };
    if (baselineSeconds <= 0) {
        state.SkipWithError("the baseline took no time");
        return;
    }
    state.counters["work_ms"] = perIteration(workSeconds);
    state.counters["baseline_ms"] = perIteration(baselineSeconds);
    state.counters["ratio"] = workSeconds / baselineSeconds;
}

// How many times a benchmark repeats its measured work in one iteration:
// 1, or KONTROLIX_BENCH_SLOWDOWN when set. The test of scripts/bench slows
// the work this way to see a goal fail.
inline int slowdown() {
    const char* value = std::getenv("KONTROLIX_BENCH_SLOWDOWN");
    const int times = value == nullptr ? 1 : std::atoi(value);
    return std::max(times, 1);
}

// Prints the summary line; a missing or zero baseline counts as a failure.
// Returns the exit code for main: 0 only when the goal is met.
inline int reportRatio(const char* name, double work, double baseline, double goal) {
    if (work < 0 || baseline <= 0) {
        std::printf("bench %s ratio=nan goal=%g FAIL\n", name, goal);
        return 1;
    }
    const double ratio = work / baseline;
    const bool met = ratio <= goal;
    std::printf("bench %s ratio=%.2f goal=%g %s\n", name, ratio, goal, met ? "ok" : "FAIL");
    std::fflush(stdout);
    return met ? 0 : 1;
}

} // namespace kx::bench
