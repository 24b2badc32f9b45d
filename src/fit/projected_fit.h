// A fit that determines starting levels with the factor, or weighs each value by its stated
// uncertainty. Its misfit at a trial factor is the weighted sum of squares left by the best
// levels for the profile simulated there (BestLevels), so the factor is still found by the
// one-dimensional search; once found, the run takes the fitted levels as its own, and
// everything after the search sees a run as if those levels had been given.
#pragma once

#include "fit_state.h"
#include "level_projection.h"

#include <span>
#include <vector>

namespace tavrel {

// Whether the run fits levels or weighs its values; a run that does neither is searched by F.
[[nodiscard]] bool FitsBeyondTheFactor(const TFitRun& run);

// How many numbers the run determines: the factor and its free levels.
[[nodiscard]] int FittedParameters(const TFitRun& run);

// Each value's weight, 1 / u², on the model's scale; empty for an unweighted run.
[[nodiscard]] std::vector<double> WeightsOf(const TFitRun& run);

// The model at one factor: the measured slices' averages on the model's scale, and the best
// levels for them.
struct ModelPoint {
    double factor = 0.0;
    std::vector<double> profile;
    LevelEstimate levels;
};

// The model at the factor X with the values weighed by `weights` (WeightsOf the run, worked
// out once by a caller that evaluates often). Simulates in the run: C holds the profile at X
// afterwards.
[[nodiscard]] ModelPoint PointAt(TFitRun& run, double X, std::span<const double> weights);

// The best levels (on the model's scale) for the profile at the factor X and the weighted
// sum of squares they leave: PointAt's levels.
[[nodiscard]] LevelEstimate LevelsAt(TFitRun& run, double X);

// The weighted sum of squares LevelsAt leaves: the misfit the search minimises.
[[nodiscard]] double ProjectedMisfit(TFitRun& run, double X);

// The golden-section search on the projected misfit, then the fitted levels taken into the
// run: Levels holds them in the data's unit, and CM, MeasuredUnit and Uncertainty are
// mapped onto the scale they set. Throws FitError when the values cannot tell the two levels
// apart.
void SearchWithLevels(TFitRun& run);

// The second half of SearchWithLevels, for a run whose probes were set by another search (a
// factor shared by a series): the levels at the reported factor taken into the run.
void AdoptFittedLevels(TFitRun& run);

} // namespace tavrel
