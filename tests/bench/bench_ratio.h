#pragma once
// The benchmarks' common end: Google Benchmark's usual table, then one line
// "bench NAME ratio=R goal=G ok|FAIL" comparing the work measured with a
// baseline measured in the same run. CPU time is used, so other work on the
// machine disturbs the ratio less.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace kx::bench {

class RatioReporter final : public benchmark::ConsoleReporter {
public:
    // CPU time per iteration, in the benchmark's own unit, by benchmark name.
    std::map<std::string, double> cpuTime;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpuTime[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of a benchmark, or a negative number when it did not run.
    double time(const std::string& name) const {
        const auto found = cpuTime.find(name);
        return found == cpuTime.end() ? -1.0 : found->second;
    }
};

// Prints the summary line; a missing or zero baseline counts as a failure.
// Returns the exit code for main.
inline int reportRatio(const char* name, double work, double baseline, double goal) {
    if (work < 0 || baseline <= 0) {
        std::printf("bench %s ratio=nan goal=%g FAIL\n", name, goal);
        return 1;
    }
    const double ratio = work / baseline;
    std::printf("bench %s ratio=%.2f goal=%g %s\n", name, ratio, goal,
                ratio <= goal ? "ok" : "FAIL");
    return 0;
}

} // namespace kx::bench
