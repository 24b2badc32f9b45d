#include "fit_quality.h"

#include "factor_scale.h"
#include "fit_run.h"
#include "objective.h"
#include "projected_fit.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace tavrel {

namespace {

// The interval ends are bracketed to this width (relative on a logarithmic scale); the factor
// itself is known to 0.001.
constexpr double kIntervalTolerance = 1e-4;

// The variance of a value rounded to a whole number of `unit`s: the rounding error is spread
// evenly over one unit, variance unit² / 12.
double RoundingVariance(double unit)
{
    return unit * unit / 12;
}

// Sums of squares on a private copy of the run: F leaves its cells behind, and the
// fitted file must keep those of the search's last probe.
// A run that fits levels or weighs its values is measured by its projected misfit, the
// levels found anew at every factor: the profile likelihood of the factor alone.
class MisfitProfile {
public:
    explicit MisfitProfile(TFitRun run)
        : copy_(std::move(run)), projected_(FitsBeyondTheFactor(copy_))
    {
        copy_.OnDrawGraph = nullptr;
    }
    double SumOfSquares(double factor)
    {
        return projected_ ? ProjectedMisfit(copy_, factor) : -F(copy_, factor);
    }

private:
    TFitRun copy_;
    bool projected_;
};

// The interval end between the factor (inside the bound) and the range end `edge`, by
// bisection. The outer end of the last bracket is returned, so the interval errs wide.
double IntervalEnd(const std::function<double(double)>& misfit, const SearchRange& range,
                   double factor, double edge, double bound, bool& open)
{
    open = misfit(edge) <= bound;
    if (open) {
        return edge;
    }
    double inside = factor;
    double outside = edge;
    while (WidthOf(range, std::min(inside, outside), std::max(inside, outside)) >
           kIntervalTolerance) {
        const double middle = PointBetween(range, inside, outside, 0.5L);
        (misfit(middle) <= bound ? inside : outside) = middle;
    }
    return outside;
}

double RootMeanSquare(double sumOfSquares, int n)
{
    return std::sqrt(sumOfSquares / n);
}

} // namespace

double RmsMisfit(const TFitRun& run)
{
    // Unweighted, at the run's levels, whatever the search minimised.
    TFitRun copy = run;
    copy.OnDrawGraph = nullptr;
    return RootMeanSquare(-F(copy, ReportedFactor(run)), run.N / 2);
}

RangeEnd FactorAtRangeEnd(double factor, const SearchRange& range, double accuracy)
{
    if (WidthOf(range, range.low, factor) < accuracy) {
        return RangeEnd::Lower;
    }
    if (WidthOf(range, factor, range.high) < accuracy) {
        return RangeEnd::Upper;
    }
    return RangeEnd::None;
}

RangeEnd ReportedRangeEnd(const TFitRun& run)
{
    return FactorAtRangeEnd(ReportedFactor(run), run.Range, run.Accuracy);
}

double ScatterVariance(double best, int n, double measuredUnit, int parameters)
{
    return std::max(best / (n - parameters), RoundingVariance(measuredUnit));
}

double MisfitBound(double best, int n, double measuredUnit, FitDegrees degrees)
{
    if (degrees.weighted) {
        const boost::math::chi_squared_distribution<double> chiSquare(1);
        return best + boost::math::quantile(chiSquare, kConfidence);
    }
    if (n <= degrees.parameters) {
        return std::numeric_limits<double>::infinity();
    }
    return best + FQuantileOneNumeratorDf(kConfidence, n - degrees.parameters) *
                      ScatterVariance(best, n, measuredUnit, degrees.parameters);
}

bool BoundsMisfit(int n, FitDegrees degrees)
{
    return n >= degrees.parameters + 2;
}

FitDegrees DegreesOf(const TFitRun& run)
{
    return {.parameters = FittedParameters(run), .weighted = !run.Uncertainty.empty()};
}

FitQuality AssessFit(const TFitRun& run)
{
    const int n = run.N / 2;
    const double factor = ReportedFactor(run);
    MisfitProfile profile(run);
    const double best = profile.SumOfSquares(factor);

    FitQuality quality;
    // A weighted misfit is not in the values' unit: the RMS is always the plain one.
    quality.rmsMisfit = run.Uncertainty.empty() ? RootMeanSquare(best, n) : RmsMisfit(run);
    quality.rangeEnd = ReportedRangeEnd(run);
    const FitDegrees degrees = DegreesOf(run);
    if (!BoundsMisfit(n, degrees)) {
        return quality;
    }
    const double bound = MisfitBound(best, n, run.MeasuredUnit, degrees);
    quality.interval = IntervalWithin(run.Range, factor, bound,
                                      [&profile](double x) { return profile.SumOfSquares(x); });
    return quality;
}

FactorInterval IntervalWithin(const SearchRange& range, double factor, double bound,
                              const std::function<double(double)>& misfit)
{
    FactorInterval interval;
    interval.low = IntervalEnd(misfit, range, factor, range.low, bound, interval.lowOpen);
    interval.high = IntervalEnd(misfit, range, factor, range.high, bound, interval.highOpen);
    return interval;
}

bool WithinMisfitBound(double sumOfSquares, double best, int n, double measuredUnit)
{
    if (n >= 3 && !(sumOfSquares <= best + kLargestQuantileFromThreeValues *
                                               ScatterVariance(best, n, measuredUnit))) {
        return false;
    }
    return sumOfSquares <= MisfitBound(best, n, measuredUnit);
}

double FQuantileOneNumeratorDf(double probability, int denominatorDf)
{
    const boost::math::fisher_f_distribution<double> fisher(1, denominatorDf);
    return boost::math::quantile(fisher, probability);
}

} // namespace tavrel
