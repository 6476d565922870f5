#pragma once
// The benchmarks' common end: Google Benchmark's usual table, then one line
// "bench NAME ratio=R goal=G ok|FAIL" comparing the work measured with a
// baseline measured in the same run. CPU time is used, so other work on the
// machine disturbs the ratio less; with repetitions (scripts/bench asks for
// them) each time is the median of the repetitions, so one disturbed
// repetition does not move the ratio.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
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
            if (run.run_type == Run::RT_Iteration)
                repetitions[name].push_back(run.GetAdjustedCPUTime());
            else if (run.aggregate_name == "median")
                medians[name] = run.GetAdjustedCPUTime();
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
        std::vector<double> times = found->second;
        const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
        std::nth_element(times.begin(), middle, times.end());
        return *middle;
    }

private:
    std::map<std::string, std::vector<double>> repetitions;
    std::map<std::string, double> medians;
};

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
