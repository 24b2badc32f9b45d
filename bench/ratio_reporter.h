// The console report, followed by how many times faster the fast loop is than the reference
// loop (in CPU time) for each benchmark measured both ways in this run, and what the notes
// cost beside the fit.
#pragma once

#include <benchmark/benchmark.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& reports) override;

    // Lines "Fit/WorstCase: reference / fast = 3.52" for every name measured both ways, then
    // "Fit/WorstCase: fast / continuous = 150.00" where the continuous model was timed too;
    // "Notes/<case>: fit-and-notes / fit" and "Notes/<case>: fit / notes" for the notes.
    void PrintRatios(std::ostream& out) const;

    // A run's CPU time per iteration in seconds (an aggregate's too), whatever its time unit.
    static double CpuSecondsPerIteration(const Run& run);

private:
    // CPU times per iteration in seconds, whatever unit each benchmark reports in (a pair may
    // be timed in milliseconds and microseconds): CPU time, because the machine may be
    // shared, and time spent waiting for a core is not the loop's.
    struct Timing {
        double best = std::numeric_limits<double>::infinity(); // over the repetitions
        std::optional<double> median;                          // when repeated
    };
    std::map<std::string, Timing> timings_; // by benchmark name
};

} // namespace tavrel::bench
