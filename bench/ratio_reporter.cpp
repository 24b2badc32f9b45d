#include "ratio_reporter.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <utility>

namespace tavrel::bench {

namespace {

// The pairs compared, slower first: the reference loop against the fast one, the cell
// model's fast loop against the diffusion equation solved exactly, a fit with its notes
// against the fit alone, the fit against the notes alone, and fits with levels or weights
// against the plain fit.
constexpr std::pair<std::string_view, std::string_view> kComparisons[] = {
    {"/reference", "/fast"}, {"/fast", "/continuous"}, {"/fit-and-notes", "/fit"},
    {"/fit", "/notes"},      {"/levels", "/plain"},    {"/weighted", "/plain"},
    {"/details", "/plain"},  {"/shared", "/separate"}};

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
        if (run.error_occurred) {
            continue;
        }
        Timing& timing = timings_[run.run_name.str()];
        const double time = CpuSecondsPerIteration(run);
        if (run.run_type == Run::RT_Iteration) {
            timing.best = std::min(timing.best, time);
        } else if (run.aggregate_name == "median") {
            timing.median = time;
        }
    }
}

double RatioReporter::CpuSecondsPerIteration(const Run& run)
{
    // GetAdjustedCPUTime() divides by the iterations (an aggregate's accumulated time is
    // scaled to match) and multiplies by the unit's factor, which is taken out again here.
    return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

void RatioReporter::PrintRatios(std::ostream& out) const
{
    for (const auto& [slowSuffix, fastSuffix] : kComparisons) {
        for (const auto& [name, slow] : timings_) {
            if (!name.ends_with(slowSuffix)) {
                continue;
            }
            const std::string stem = name.substr(0, name.size() - slowSuffix.size());
            const auto fast = timings_.find(stem + std::string(fastSuffix));
            if (fast == timings_.end()) {
                continue;
            }
            // Medians where the benchmarks were repeated, else the best single measurement.
            const bool medians = slow.median && fast->second.median;
            const double ratio =
                medians ? *slow.median / *fast->second.median : slow.best / fast->second.best;
            out << stem << ": " << slowSuffix.substr(1) << " / " << fastSuffix.substr(1) << " = "
                << std::fixed << std::setprecision(2) << ratio << (medians ? " (medians)" : "")
                << '\n';
        }
    }
}

} // namespace tavrel::bench
