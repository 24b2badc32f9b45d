// The diffusion equation solved exactly, timed as a whole fit beside the cell model's.
#pragma once

#include "fit_state.h"

#include <string>

namespace tavrel::bench {

// Registers "Fit/<case>/continuous": setting up the exact model on the case's grid and the
// whole search with it (17 evaluations), from the same start as "Fit/<case>/fast"; and
// "F/<case>/continuous", one evaluation at the factor 1.1.
void RegisterContinuousBenchmarks(const std::string& caseName, const TFitRun& run);

} // namespace tavrel::bench
