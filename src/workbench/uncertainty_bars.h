// The measured values' standard uncertainties as bars of ±1 u about each value, drawn over
// the plot the reports show (which carries none), in the scene's own units.
#pragma once

#include "plot_scene.h"

#include <vector>

namespace tavrel::workbench {

// Appends to `scene` (SceneOf(input)) a bar with end caps for each measured value of `input`
// whose uncertainty is given: `uncertainties[i]` on the model's 0-to-1 scale, as
// PlotInput::measured; empty, or fewer than the values: bars for those given. The bars are
// data, cut at the frame like the values.
void AddUncertaintyBars(cli::PlotScene& scene, const cli::PlotInput& input,
                        const std::vector<double>& uncertainties);

} // namespace tavrel::workbench
