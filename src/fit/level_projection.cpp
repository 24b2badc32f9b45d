#include "level_projection.h"

#include "checked_math.h"

#include <cmath>
#include <limits>

namespace tavrel {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// A normal matrix whose determinant is below this share of the product of its diagonal holds
// two columns that are one up to rounding: a flat profile.
constexpr double kSingularShare = 1e-12;

// The sums of the normal equations, with the residual's terms split by level.
struct NormalSums {
    double hh = 0; // Σ w c²
    double hl = 0; // Σ w c (1 − c)
    double ll = 0; // Σ w (1 − c)²
    double hy = 0; // Σ w c y
    double ly = 0; // Σ w (1 − c) y
};

NormalSums SumsOf(std::span<const double> profile, std::span<const double> measured,
                  std::span<const double> weights)
{
    NormalSums sums;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const double w = weights.empty() ? 1.0 : weights[i];
        const double c = profile[i];
        const double d = 1.0 - c;
        sums.hh += w * c * c;
        sums.hl += w * c * d;
        sums.ll += w * d * d;
        sums.hy += w * c * measured[i];
        sums.ly += w * d * measured[i];
    }
    return sums;
}

// Both levels free.
void SolveBoth(const NormalSums& s, LevelEstimate& estimate, double mean)
{
    const double determinant = s.hh * s.ll - s.hl * s.hl;
    if (!(determinant > kSingularShare * s.hh * s.ll)) {
        estimate.high = mean;
        estimate.low = mean;
        estimate.inverseNormal = {{{kInfinite, 0}, {0, kInfinite}}};
        return;
    }
    estimate.high = (s.ll * s.hy - s.hl * s.ly) / determinant;
    estimate.low = (s.hh * s.ly - s.hl * s.hy) / determinant;
    estimate.inverseNormal = {
        {{s.ll / determinant, -s.hl / determinant}, {-s.hl / determinant, s.hh / determinant}}};
}

// One level free: its sum of squares with the other's share taken off the values.
double SolveOne(double ownSquares, double ownWithValues, double ownWithOther, double other,
                double& variance, double fallback)
{
    if (!(ownSquares > 0)) {
        variance = kInfinite;
        return fallback;
    }
    variance = 1 / ownSquares;
    return (ownWithValues - ownWithOther * other) / ownSquares;
}

} // namespace

LevelEstimate BestLevels(std::span<const double> profile, std::span<const double> measured,
                         std::span<const double> weights, LevelFreedom free,
                         ConcentrationLevels held)
{
    LevelEstimate estimate{.high = held.high, .low = held.low};
    if (free.Count() > 0) {
        const NormalSums sums = SumsOf(profile, measured, weights);
        if (free.high && free.low) {
            double weightSum = 0;
            double weighted = 0;
            for (std::size_t i = 0; i < measured.size(); ++i) {
                const double w = weights.empty() ? 1.0 : weights[i];
                weightSum += w;
                weighted += w * measured[i];
            }
            SolveBoth(sums, estimate, weighted / weightSum);
        } else if (free.high) {
            estimate.high = SolveOne(sums.hh, sums.hy, sums.hl, held.low,
                                     estimate.inverseNormal[0][0], held.low);
        } else {
            estimate.low = SolveOne(sums.ll, sums.ly, sums.hl, held.high,
                                    estimate.inverseNormal[1][1], held.high);
        }
    }
    // Values or uncertainties at the ends of the double range can overflow the sums: that is
    // an error with its message, never a level or a misfit of infinity.
    checked::Finite(estimate.high);
    checked::Finite(estimate.low);
    double sum = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const double w = weights.empty() ? 1.0 : weights[i];
        const double residual =
            measured[i] - estimate.high * profile[i] - estimate.low * (1.0 - profile[i]);
        sum = checked::Finite(sum + w * residual * residual);
    }
    estimate.sumOfSquares = sum;
    return estimate;
}

} // namespace tavrel
