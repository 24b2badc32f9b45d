// How well a finished search determines the factor: the misfit left at the reported factor
// and a 95 % confidence interval from the profile of the misfit. Everything is computed on
// copies of the run, so the cells of the fitted file stay as the search left them.
#pragma once

#include "fit_state.h"

#include <functional>
#include <optional>

namespace tavrel {

// The factors whose sum of squares stays within the F-test bound. An open end reaches the
// end of the search range: the data would allow factors beyond it.
struct FactorInterval {
    double low = 0.0;
    double high = 0.0;
    bool lowOpen = false;
    bool highOpen = false;
};

// Which end of the search range the reported factor sits on, within the search accuracy.
enum class RangeEnd { None, Lower, Upper };

struct FitQuality {
    double rmsMisfit = 0.0;                 // sqrt(sum of squares / n) at the reported factor
    std::optional<FactorInterval> interval; // none for fewer than three measured values
    RangeEnd rangeEnd = RangeEnd::None;
};

// The confidence level of the interval.
inline constexpr double kConfidence = 0.95;

// What the bound on the misfit takes its degrees of freedom and its variance from: how many
// numbers the fit determines, and whether the values carry stated uncertainties (a weighted
// sum of squares is then a chi-square, and the scatter is not estimated from it).
struct FitDegrees {
    int parameters = 1;
    bool weighted = false;
};

// Assesses a run after GoldenSectionSearch. Evaluates F on a copy without the plot hook;
// an evaluation fault is a FitError as in the search.
[[nodiscard]] FitQuality AssessFit(const TFitRun& run);

// The factors of `range` around `factor` whose misfit stays within `bound`, each end found by
// bisection to 1e-4 (relative on a logarithmic scale) and erring wide; an end is open where
// the range's own end is within the bound.
[[nodiscard]] FactorInterval IntervalWithin(const SearchRange& range, double factor, double bound,
                                            const std::function<double(double)>& misfit);

// The RMS misfit at the reported factor alone: one evaluation of F on a copy, for front
// ends that need no interval.
[[nodiscard]] double RmsMisfit(const TFitRun& run);

// The end of `range` the factor lies within `accuracy` of (measured as the range's search
// measures), if any.
[[nodiscard]] RangeEnd FactorAtRangeEnd(double factor, const SearchRange& range, double accuracy);

// The end of the search range a finished run's reported factor sits on, if any.
[[nodiscard]] RangeEnd ReportedRangeEnd(const TFitRun& run);

// The variance of the measurements' scatter, for n values (more than `parameters`) whose best
// fit leaves the sum of squares `best`: S / (n - p), but never below that of rounding to the
// values' last digit, measuredUnit² / 12, so that data which fit exactly, or read 0 and 1
// in most slices, do not pin the factor to a point.
[[nodiscard]] double ScatterVariance(double best, int n, double measuredUnit, int parameters = 1);

// The largest sum of squares a factor may leave and still lie in the 95 % interval.
// Profile likelihood for one parameter: the best S plus F(1, n - 1) times the scatter's
// variance. Infinite below two values.
// With more parameters the profile likelihood of each one takes F(1, n - p) and the variance
// S / (n - p); a weighted fit takes the chi-square quantile with one degree of freedom.
[[nodiscard]] double MisfitBound(double best, int n, double measuredUnit, FitDegrees degrees = {});

// Whether n values leave scatter enough to bound the misfit of a fit with these degrees.
[[nodiscard]] bool BoundsMisfit(int n, FitDegrees degrees);

// The degrees a finished run fits with.
[[nodiscard]] FitDegrees DegreesOf(const TFitRun& run);

// F(1, n - 1) at 95 % for three values, rounded up: the largest the bound takes from three
// values on, for a quick test before the quantile is worked out.
inline constexpr double kLargestQuantileFromThreeValues = 18.513;

// Whether a sum of squares lies within MisfitBound. The F quantile costs more than a whole
// continuous fit, so from three values on it is only worked out for a sum that the largest
// quantile would not already rule out.
[[nodiscard]] bool WithinMisfitBound(double sumOfSquares, double best, int n, double measuredUnit);

// The `probability` quantile of the F distribution with 1 and `denominatorDf` degrees of
// freedom: the square of Student's t two-sided quantile.
[[nodiscard]] double FQuantileOneNumeratorDf(double probability, int denominatorDf);

} // namespace tavrel
