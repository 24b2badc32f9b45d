// The console report, followed by how many times faster the fast loop is than the reference
// loop (in CPU time) for each benchmark measured both ways in this run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace tavrel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override;

    // Lines "Fit/WorstCase: reference / fast = 3.52" for every name measured both ways.
    void PrintRatios(std::ostream& out) const;

private:
    // Best CPU time per benchmark name, in the benchmark's own time unit. CPU time, because
    // the machine may be shared: time spent waiting for a core is not the loop's.
    std::map<std::string, double> bestTimes_;
};

} // namespace tavrel::bench
