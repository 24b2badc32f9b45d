// What the benchmarks time: one evaluation of F, one whole search, and the floor (the same
// cell update with no dependency between the cells of a step).
#pragma once

#include "fit_run.h"

#include <string>

namespace tavrel::bench {

// Registers, for one case, F and the whole search with the reference and the fast loop,
// and the floor. Names: "F/<case>/reference", "F/<case>/fast", "Fit/<case>/reference",
// "Fit/<case>/fast", "Floor/<case>". F and the floor run at the factor 1.1, the longest
// evaluation of the search.
void RegisterSweepBenchmarks(const std::string& caseName, const TFitRun& run);

} // namespace tavrel::bench
