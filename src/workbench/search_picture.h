// What the plot shows of a fit while its search runs: the measured values and the profile
// of the factor being tried. Copied out of the run at each probe on the fitting thread, so
// that the window draws it later without touching the run.
#pragma once

#include "concentration_levels.h"
#include "fit_state.h"
#include "plot_scene.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel::workbench {

struct SearchPicture {
    std::vector<double> measured;   // CM[1..n], on the model's 0-to-1 scale
    std::vector<double> trial;      // C[1..N], the profile at the trial factor
    double cellWidth = 0.5;         // DX, in slices
    std::vector<double> measuredAt; // slices of their own widths: their middles; empty: i - 0.5
    ConcentrationLevels levels;     // the data's unit, as the run holds it at this probe
    double factor = 0.0;            // the trial factor, D / D0
    // Each value's standard uncertainty on the model's scale, as the run weighs it; empty:
    // the values are weighed equally.
    std::vector<double> uncertainties;
};

// The picture of `run` as it stands after an evaluation of the misfit.
[[nodiscard]] SearchPicture SearchPictureOf(const TFitRun& run);

// The plot of a search picture under `title`, with `caption` as its one line of facts and
// positions in `unit` (that of the specimen's last fit, say): the same layout as a finished
// fit's, without residuals, so the picture does not jump when the fit ends.
[[nodiscard]] cli::PlotInput PlotOfSearch(const SearchPicture& picture, std::string title,
                                          std::string caption,
                                          std::optional<cli::PositionUnit> unit = {});

} // namespace tavrel::workbench
