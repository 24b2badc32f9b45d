// The fits the benchmarks time: the worked example and the longest fit the inputs allow.
#pragma once

#include "fit_run.h"

#include <string>

namespace tavrel::bench {

// examples/profile.txt at 100 hours, 25 °C, NaCl, set up and ready for the search.
[[nodiscard]] TFitRun WorkedExampleRun(const std::string& profilePath);

// A profile file fitted with the continuous model and its temperature law, NaCl at 25 °C,
// after `hours` on slices `sliceLengthCm` long, set up and ready for the search.
[[nodiscard]] TFitRun ContinuousRun(const std::string& profilePath, double hours,
                                    double sliceLengthCm);

// 49 values, 1000 hours, 100 °C, NaCl, measured values the model's own profile at the factor
// 1.1 rounded to three decimals: every search step moves upward, so each of the 17 probes
// runs close to the largest number of time steps.
[[nodiscard]] TFitRun WorstCaseRun();

// The worst case's measured values as a profile file would hold them, one per LF line.
[[nodiscard]] std::string WorstCaseProfileText();

// Cell updates one evaluation of F makes with the run's grid and elapsed time and the
// coefficient D: N cells times the number of time steps.
[[nodiscard]] long long CellUpdatesPerEvaluation(const TFitRun& run, double D);

} // namespace tavrel::bench
