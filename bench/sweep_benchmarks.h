// What the benchmarks time: one evaluation of F, one whole search, and the floor (the same
// cell update with no dependency between the cells of a step).
#pragma once

#include "fit_run.h"

#include <string>

namespace tavrel::bench {

// Registers, for one case, F and the whole search with the reference and the fast loop,
// and the floors. Names: "F/<case>/reference", "F/<case>/fast", "Fit/<case>/reference",
// "Fit/<case>/fast", "Floor/<case>" and "Floor/<case>/times4" (the floor with the division
// by DX2 replaced as in the fast loop). F and the floors run at the factor 1.1, the longest
// evaluation of the search.
void RegisterSweepBenchmarks(const std::string& caseName, const TFitRun& run);

} // namespace tavrel::bench
