// Prints every benchmark as a ratio to a floor measured in the same run, since the machines
// these run on are shared and noisy: absolute times mean little, ratios travel.
//
//     int main(int argc, char** argv) { return run_with_ratios(argc, argv, "BM_Floor"); }
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& times() const { return times_; }

private:
    std::map<std::string, double> times_;
};

// Runs the benchmarks, then prints each one's time divided by the time of the benchmark whose
// name starts with `floor` and shares the rest of its name (its arguments).
inline int run_with_ratios(int argc, char** argv, const std::string& floor)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& times = reporter.times();
    std::printf("\nRatios to %s (same run):\n", floor.c_str());
    for (const auto& [name, time] : times) {
        if (name.rfind(floor, 0) == 0) continue;
        // The floor with the same arguments, else the first floor.
        const auto slash = name.find('/');
        const std::string args = slash == std::string::npos ? "" : name.substr(slash);
        auto it = times.find(floor + args);
        if (it == times.end()) it = times.lower_bound(floor);
        if (it == times.end() || it->first.rfind(floor, 0) != 0) continue;
        std::printf("  %-50s %8.2f x\n", name.c_str(), time / it->second);
    }
    benchmark::Shutdown();
    return 0;
}
