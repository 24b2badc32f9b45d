#include "fit_quality.h"

#include "fit_run.h"
#include "objective.h"

#include <boost/math/distributions/fisher_f.hpp>

#include <cmath>
#include <utility>

namespace tavrel {

namespace {

// The interval ends are bracketed to this width; the factor itself is known to 0.001.
constexpr double kIntervalTolerance = 1e-4;

// Sums of squares on a private copy of the run: F leaves its cells behind, and the
// fitted file must keep those of the search's last probe.
class MisfitProfile {
public:
    explicit MisfitProfile(TFitRun run) : copy_(std::move(run)) { copy_.OnDrawGraph = nullptr; }
    double SumOfSquares(double factor) { return -F(copy_, factor); }

private:
    TFitRun copy_;
};

// The interval end between the factor (inside the bound) and the range end `edge`, by
// bisection. The outer end of the last bracket is returned, so the interval errs wide.
double IntervalEnd(MisfitProfile& profile, double factor, double edge, double bound, bool& open)
{
    open = profile.SumOfSquares(edge) <= bound;
    if (open) {
        return edge;
    }
    double inside = factor;
    double outside = edge;
    while (std::abs(outside - inside) > kIntervalTolerance) {
        const double middle = (inside + outside) / 2;
        (profile.SumOfSquares(middle) <= bound ? inside : outside) = middle;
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
    MisfitProfile profile(run);
    return RootMeanSquare(profile.SumOfSquares(ReportedFactor(run)), run.N / 2);
}

RangeEnd FactorAtRangeEnd(double factor, double accuracy)
{
    if (factor - kLowestFactor < accuracy) {
        return RangeEnd::Lower;
    }
    if (kHighestFactor - factor < accuracy) {
        return RangeEnd::Upper;
    }
    return RangeEnd::None;
}

RangeEnd ReportedRangeEnd(const TFitRun& run)
{
    return FactorAtRangeEnd(ReportedFactor(run), run.Accuracy);
}

FitQuality AssessFit(const TFitRun& run)
{
    const int n = run.N / 2;
    const double factor = ReportedFactor(run);
    MisfitProfile profile(run);
    const double best = profile.SumOfSquares(factor);

    FitQuality quality;
    quality.rmsMisfit = RootMeanSquare(best, n);
    quality.rangeEnd = ReportedRangeEnd(run);
    if (n < 3) {
        return quality;
    }
    // Profile likelihood for one parameter: the factors whose sum of squares stays within
    // S(1 + F(1, n - 1) / (n - 1)) of the best S form the interval.
    const int degreesOfFreedom = n - 1;
    const double bound =
        best * (1 + FQuantileOneNumeratorDf(kConfidence, degreesOfFreedom) / degreesOfFreedom);
    FactorInterval interval;
    interval.low = IntervalEnd(profile, factor, kLowestFactor, bound, interval.lowOpen);
    interval.high = IntervalEnd(profile, factor, kHighestFactor, bound, interval.highOpen);
    quality.interval = interval;
    return quality;
}

double FQuantileOneNumeratorDf(double probability, int denominatorDf)
{
    const boost::math::fisher_f_distribution<double> fisher(1, denominatorDf);
    return boost::math::quantile(fisher, probability);
}

} // namespace tavrel
