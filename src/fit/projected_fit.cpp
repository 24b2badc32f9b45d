#include "projected_fit.h"

#include "fit_run.h"
#include "objective.h"
#include "run_error.h"

#include <cmath>
#include <span>

namespace tavrel {

namespace {

// Fitted levels closer than this on the provisional scale (where the data span about 1)
// leave no step for the factor to describe.
constexpr double kSmallestLevelGap = 1e-9;

std::span<const double> MeasuredOf(const TFitRun& run)
{
    return {run.CM.data() + 1, static_cast<std::size_t>(run.N / 2)};
}

} // namespace

bool FitsBeyondTheFactor(const TFitRun& run)
{
    return run.FreeLevels.Count() > 0 || !run.Uncertainty.empty();
}

int FittedParameters(const TFitRun& run)
{
    return 1 + run.FreeLevels.Count();
}

std::vector<double> WeightsOf(const TFitRun& run)
{
    std::vector<double> weights;
    weights.reserve(run.Uncertainty.size());
    for (const double u : run.Uncertainty) {
        weights.push_back(1 / (u * u));
    }
    return weights;
}

ModelPoint PointAt(TFitRun& run, double X, std::span<const double> weights)
{
    SimulateProfile(run, X, SweepOf(run));
    ModelPoint point{.factor = X, .profile = FittedSliceAverages(run), .levels = {}};
    point.levels =
        BestLevels(point.profile, MeasuredOf(run), weights, run.FreeLevels, ConcentrationLevels{});
    return point;
}

LevelEstimate LevelsAt(TFitRun& run, double X)
{
    return PointAt(run, X, WeightsOf(run)).levels;
}

double ProjectedMisfit(TFitRun& run, double X)
{
    return LevelsAt(run, X).sumOfSquares;
}

void SearchWithLevels(TFitRun& run)
{
    GoldenSectionSearch(run, [](TFitRun& state, double X) { return -ProjectedMisfit(state, X); });
    AdoptFittedLevels(run);
}

void AdoptFittedLevels(TFitRun& run)
{
    if (run.FreeLevels.Count() == 0) {
        return;
    }
    TFitRun copy = run;
    copy.OnDrawGraph = nullptr;
    const LevelEstimate fitted = LevelsAt(copy, ReportedFactor(run));
    const double gap = fitted.high - fitted.low;
    if (!(std::abs(gap) > kSmallestLevelGap)) {
        throw FitError("The values do not tell the two levels apart: the profile is flat. "
                       "Give the levels with --levels HIGH,LOW");
    }
    const ConcentrationLevels scale{.high = fitted.high, .low = fitted.low};
    const int n = run.N / 2;
    for (int i = 1; i <= n; ++i) {
        run.CM[static_cast<std::size_t>(i)] = scale.ToModel(run.CM[static_cast<std::size_t>(i)]);
    }
    run.MeasuredUnit /= std::abs(gap);
    for (double& u : run.Uncertainty) {
        u /= std::abs(gap);
    }
    run.Levels = {.high = run.Levels.FromModel(fitted.high),
                  .low = run.Levels.FromModel(fitted.low)};
}

} // namespace tavrel
