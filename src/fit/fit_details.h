// What a finished fit tells beyond its factor and the factor's interval: the fitted levels
// with their intervals, the covariance of everything fitted, each slice's residual, the
// chi-square of a weighted fit and the salt balance of the closed specimen, with the notes
// they call for.
#pragma once

#include "fit_quality.h"
#include "fit_state.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel {

// A fitted starting level in the data's unit and its 95 % profile-likelihood interval: the
// levels that, with the best factor and other level for each, keep the misfit within the
// factor's bound. Open where the interval reaches an open end of the factor's.
struct LevelResult {
    double value = 0.0;
    std::optional<FactorInterval> interval; // none where the factor has none
};

// Salt is neither lost nor gained in a closed specimen: the mean concentration the slices
// hold should be the one the starting levels put in.
struct MassBalance {
    double measured = 0.0; // the slices' mean, each weighed by its length, in the data's unit
    double started = 0.0;  // the starting levels' mean over the specimen
    // Of their difference, from the values' scatter (or stated uncertainties) and, for fitted
    // levels, the levels' own uncertainty; 0 when nothing is left to judge it by.
    double standardError = 0.0;
};

struct FitDetails {
    std::optional<LevelResult> high; // only a level the fit determined
    std::optional<LevelResult> low;
    // What is fitted, in the order of the covariance: "factor", "level_high", "level_low".
    std::vector<std::string> parameters;
    // The linearised covariance at the fit, in the data's unit; empty when the values leave
    // no scatter to scale it by, or the profile cannot tell the parameters apart.
    std::vector<std::vector<double>> covariance;
    std::vector<double> residuals;          // measured minus fitted, per slice, in the data's unit
    int degreesOfFreedom = 0;               // values minus fitted parameters
    std::optional<double> chiSquare;        // the weighted misfit, for stated uncertainties
    std::optional<MassBalance> massBalance; // when the slices cover the whole specimen
    std::vector<std::string> notes;         // a misfit or a balance beyond what is stated
};

// Assesses a finished run whose quality AssessFit gave. Evaluates the model on copies.
[[nodiscard]] FitDetails AssessDetails(const TFitRun& run, const FitQuality& quality);

// Measured minus modelled at each slice at `factor`, in the data's unit, for any run: what
// a plot's residual panel shows.
[[nodiscard]] std::vector<double> ResidualsAt(const TFitRun& run, double factor);

// The correlation of parameters i and j from the covariance; none where either variance is 0.
[[nodiscard]] std::optional<double> Correlation(const FitDetails& details, std::size_t i,
                                                std::size_t j);

// A chi-square this far in the upper tail (its probability of being exceeded) means the
// stated uncertainties do not cover the misfit.
inline constexpr double kChiSquareTail = 0.001;

} // namespace tavrel
