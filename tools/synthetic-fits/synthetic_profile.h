// Measured profiles made up from the diffusion equation's exact slice averages: clean, with
// Gaussian scatter, and written with three decimals as a measurement file would hold them.
#pragma once

#include "fit_conditions.h"

#include <random>
#include <string>
#include <vector>

namespace tavrel::synthetic {

// The slice averages the continuous model gives at `factor` on the grid and time of
// `conditions` (whichever model is later fitted to them): the profile of the real process.
[[nodiscard]] std::vector<double> ExactProfile(const FitConditions& conditions, double factor);

// `profile` with independent normal scatter of standard deviation `sigma` on every slice.
[[nodiscard]] std::vector<double> WithScatter(std::vector<double> profile, double sigma,
                                              std::mt19937_64& random);

// The values as a measured file holds them: three decimals, one per LF line.
[[nodiscard]] std::string ThreeDecimalText(const std::vector<double>& values);

// The values such a file reads back as.
[[nodiscard]] std::vector<double> ThreeDecimalValues(const std::vector<double>& values);

} // namespace tavrel::synthetic
