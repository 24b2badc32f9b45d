#include "ratio_reporter.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace tavrel::bench {

namespace {

constexpr std::string_view kReferenceSuffix = "/reference";
constexpr std::string_view kFastSuffix = "/fast";

} // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& reports)
{
    // A per-cell time is an inverted rate, which the console would print with a seconds
    // suffix; it already holds nanoseconds, so it is shown as a plain number.
    std::vector<Run> shown = reports;
    for (Run& run : shown) {
        for (auto& [name, counter] : run.counters) {
            if ((counter.flags & benchmark::Counter::kInvert) != 0) {
                counter.flags = benchmark::Counter::kDefaults;
            }
        }
    }
    benchmark::ConsoleReporter::ReportRuns(shown);

    for (const Run& run : reports) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred) {
            continue;
        }
        const std::string name = run.benchmark_name();
        const double time = run.GetAdjustedCPUTime();
        const auto [where, inserted] = bestTimes_.emplace(name, time);
        if (!inserted) {
            where->second = std::min(where->second, time);
        }
    }
}

void RatioReporter::PrintRatios(std::ostream& out) const
{
    for (const auto& [name, referenceTime] : bestTimes_) {
        if (!name.ends_with(kReferenceSuffix)) {
            continue;
        }
        const std::string stem = name.substr(0, name.size() - kReferenceSuffix.size());
        const auto fast = bestTimes_.find(stem + std::string(kFastSuffix));
        if (fast == bestTimes_.end() || !(fast->second > 0)) {
            continue;
        }
        out << stem << ": reference / fast = " << std::fixed << std::setprecision(2)
            << referenceTime / fast->second << '\n';
    }
}

} // namespace tavrel::bench
