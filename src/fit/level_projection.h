// The starting levels that best fit one simulated profile. Every model here is linear in the
// concentrations the two halves start at: a profile c (the response to a step from 0 to 1)
// becomes high·c + low·(1 − c). For a trial factor the best levels therefore follow from a
// weighted linear least-squares problem of at most two unknowns, solved in closed form, and
// the search over the factor stays one-dimensional (variable projection).
#pragma once

#include "measured_form.h"

#include <array>
#include <span>

namespace tavrel {

struct LevelEstimate {
    double high = 1.0;
    double low = 0.0;
    double sumOfSquares = 0.0; // weighted, at these levels
    // The inverse of the normal matrix of the free levels (high, then low; a held level's row
    // and column are 0): the levels' covariance per unit of the values' variance. Infinite
    // diagonal where the profile cannot tell the levels apart.
    std::array<std::array<double, 2>, 2> inverseNormal{};
};

// The levels that `free` leaves to the fit minimise Σ w_i (y_i − high·c_i − low·(1 − c_i))²;
// the others keep their value in `held`. `weights` empty: every w_i is 1. Where the profile is
// flat, so that only a mix of the two levels shows, both free levels take that mix.
[[nodiscard]] LevelEstimate BestLevels(std::span<const double> profile,
                                       std::span<const double> measured,
                                       std::span<const double> weights, LevelFreedom free,
                                       ConcentrationLevels held);

} // namespace tavrel
