#pragma once
// A console reporter that also keeps each benchmark's real time per iteration, so a benchmark
// program can print the ratio of two of them (ours against a system tool) at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RecordingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (!run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The real time of the named run, or 0 when it did not run or failed.
    double timeOf(const std::string &name) const
    {
        const auto found = times.find(name);
        return found == times.end() ? 0.0 : found->second;
    }
    std::map<std::string, double> times;

    // Prints "<what> time ratio: <ours / theirs>" when both ran; Faster names ours in the
    // explanation ("below 1 means <faster> is faster").
    void printRatio(const std::string &ours, const std::string &theirs, const char *what,
                    const char *faster = "ours") const
    {
        const double mine = timeOf(ours + "/real_time");
        const double tool = timeOf(theirs + "/real_time");
        if (mine > 0 && tool > 0)
            std::printf("%s time ratio: %.2f (below 1 means %s is faster)\n", what, mine / tool, faster);
    }

    // Runs the benchmarks the command line names (all by default), reporting through this.
    void RunAll(int &argc, char **argv)
    {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }
};
