#include "fit_details.h"

#include "factor_scale.h"
#include "fit_run.h"
#include "number_text.h"
#include "projected_fit.h"
#include "slice_layout.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace tavrel {

namespace {

using Matrix = std::vector<std::vector<double>>;

// Points at which the level intervals' ends are looked for across the factor's interval,
// before each is refined between its neighbours.
constexpr int kLevelScanPoints = 41;
constexpr int kLevelRefineSteps = 30;

// The factor's relative step for the slope of the profile.
constexpr double kRelativeFactorStep = 1e-3;

// A difference of means below this share of the step between the levels is within what the
// factor's search accuracy moves a fitted level by, and far below any salt a lab would miss.
constexpr double kNegligibleImbalance = 1e-3;

// The inverse of a small symmetric matrix by Gauss-Jordan elimination with partial pivoting;
// none when it is singular.
std::optional<Matrix> Inverse(Matrix a)
{
    const std::size_t n = a.size();
    Matrix inverse(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i) {
        inverse[i][i] = 1.0;
    }
    for (std::size_t column = 0; column < n; ++column) {
        std::size_t pivot = column;
        for (std::size_t row = column + 1; row < n; ++row) {
            if (std::abs(a[row][column]) > std::abs(a[pivot][column])) {
                pivot = row;
            }
        }
        if (!(std::abs(a[pivot][column]) > 0) || !std::isfinite(a[pivot][column])) {
            return std::nullopt;
        }
        std::swap(a[pivot], a[column]);
        std::swap(inverse[pivot], inverse[column]);
        const double scale = a[column][column];
        for (std::size_t k = 0; k < n; ++k) {
            a[column][k] /= scale;
            inverse[column][k] /= scale;
        }
        for (std::size_t row = 0; row < n; ++row) {
            if (row == column) {
                continue;
            }
            const double factor = a[row][column];
            for (std::size_t k = 0; k < n; ++k) {
                a[row][k] -= factor * a[column][k];
                inverse[row][k] -= factor * inverse[column][k];
            }
        }
    }
    return inverse;
}

// Evaluations on a private copy, so that the run keeps the cells its search left.
class ModelProbe {
public:
    explicit ModelProbe(const TFitRun& run) : copy_(run), weights_(WeightsOf(run))
    {
        copy_.OnDrawGraph = nullptr;
    }

    ModelPoint At(double factor) { return PointAt(copy_, factor, weights_); }

    [[nodiscard]] std::span<const double> Measured() const
    {
        return {copy_.CM.data() + 1, static_cast<std::size_t>(copy_.N / 2)};
    }
    [[nodiscard]] const std::vector<double>& Weights() const { return weights_; }

private:
    TFitRun copy_;
    std::vector<double> weights_;
};

// Measured minus modelled at each slice, in the data's unit (the run's values are on the
// scale of its levels' span).
std::vector<double> ResidualsOf(const ModelPoint& point, std::span<const double> measured,
                                double span)
{
    std::vector<double> residuals;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const double c = point.profile[i];
        residuals.push_back((measured[i] - point.levels.high * c - point.levels.low * (1 - c)) *
                            span);
    }
    return residuals;
}

// How far level `k` (0: high, 1: low) may go in direction `sign` at this factor and still
// keep the misfit within `bound`: the misfit grows with the square of the level's distance
// from its best value, over the level's diagonal of the inverse normal matrix.
double Reach(const ModelPoint& point, int k, int sign, double bound)
{
    const double room = std::max(bound - point.levels.sumOfSquares, 0.0);
    const double best = k == 0 ? point.levels.high : point.levels.low;
    const double spread =
        point.levels.inverseNormal.at(static_cast<std::size_t>(k)).at(static_cast<std::size_t>(k));
    return best + sign * std::sqrt(room * spread);
}

// The end of level k's interval in direction `sign`, on the model's scale: the farthest reach
// over the factors in the factor's interval, found on a grid and refined by golden section
// between the best point's neighbours.
struct LevelEnd {
    double value = 0.0;
    bool open = false;
};

LevelEnd FarthestReach(ModelProbe& probe, const std::vector<ModelPoint>& grid, const TFitRun& run,
                       const FactorInterval& factors, int k, int sign, double bound)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < grid.size(); ++i) {
        if (sign * Reach(grid[i], k, sign, bound) > sign * Reach(grid[best], k, sign, bound)) {
            best = i;
        }
    }
    double value = Reach(grid[best], k, sign, bound);
    const bool atLow = best == 0;
    const bool atHigh = best + 1 == grid.size();
    double from = grid[atLow ? best : best - 1].factor;
    double to = grid[atHigh ? best : best + 1].factor;
    for (int step = 0; step < kLevelRefineSteps && from < to; ++step) {
        const double a = PointBetween(run.Range, from, to, 0.381966L);
        const double b = PointBetween(run.Range, from, to, 0.618034L);
        const double ra = Reach(probe.At(a), k, sign, bound);
        const double rb = Reach(probe.At(b), k, sign, bound);
        value = sign * std::max(sign * value, std::max(sign * ra, sign * rb));
        (sign * ra > sign * rb ? to : from) = sign * ra > sign * rb ? b : a;
    }
    // Where the profile cannot tell the levels apart, nothing bounds the level.
    if (!std::isfinite(value)) {
        return {.value = k == 0 ? grid[best].levels.high : grid[best].levels.low, .open = true};
    }
    return {.value = value, .open = (atLow && factors.lowOpen) || (atHigh && factors.highOpen)};
}

std::optional<LevelResult> LevelResultOf(ModelProbe& probe, const std::vector<ModelPoint>& grid,
                                         const TFitRun& run, const FactorInterval* factors, int k,
                                         double bound)
{
    LevelResult result{.value = k == 0 ? run.Levels.high : run.Levels.low, .interval = {}};
    if (factors != nullptr) {
        const LevelEnd down = FarthestReach(probe, grid, run, *factors, k, -1, bound);
        const LevelEnd up = FarthestReach(probe, grid, run, *factors, k, +1, bound);
        // A high level below the low one turns the model's scale round in the data's unit.
        const double lowest = run.Levels.FromModel(down.value);
        const double highest = run.Levels.FromModel(up.value);
        result.interval = run.Levels.high > run.Levels.low
                              ? FactorInterval{lowest, highest, down.open, up.open}
                              : FactorInterval{highest, lowest, up.open, down.open};
    }
    return result;
}

// Whether the slices touch one another and fill the specimen, so that their lengths weigh
// the whole of it; and each one's share of its length, with the share that started high.
struct Coverage {
    std::vector<double> shares;
    double highShare = 0.5;
};

std::optional<Coverage> CoverageOf(const TFitRun& run)
{
    const auto n = static_cast<std::size_t>(run.N / 2);
    const bool descending = run.Descending && run.Descending();
    if (!run.Uneven) {
        return Coverage{.shares = std::vector<double>(n, 1.0 / static_cast<double>(n)),
                        .highShare = 0.5};
    }
    const ExactSliceAverages& slices = run.Uneven->measured;
    const double length = slices.Length();
    const std::vector<SliceSpan>& spans = slices.Spans();
    constexpr double kTouching = 1e-9;
    double reached = 0.0;
    Coverage coverage;
    for (const SliceSpan& span : spans) {
        if (std::abs(span.from - reached) > kTouching * length) {
            return std::nullopt;
        }
        coverage.shares.push_back((span.to - span.from) / length);
        reached = span.to;
    }
    if (std::abs(reached - length) > kTouching * length) {
        return std::nullopt;
    }
    const double before = slices.StepAt() / length;
    coverage.highShare = descending ? before : 1 - before;
    return coverage;
}

std::string Rounded(double value)
{
    return FormatSignificant(value, 3, '.');
}

// Fitted levels further beyond the measured values than the values' own spread: the slices
// do not reach the plateaus, and a broader profile between more distant levels fits as well.
std::optional<std::string> LevelsBeyondTheValues(const TFitRun& run,
                                                 std::span<const double> measured)
{
    if (run.FreeLevels.Count() == 0) {
        return std::nullopt;
    }
    // On the fitted scale the high level is 1 and the low one 0.
    const auto [lowest, highest] = std::minmax_element(measured.begin(), measured.end());
    const double spread = *highest - *lowest;
    const bool highBeyond = run.FreeLevels.high && 1 - *highest > spread;
    const bool lowBeyond = run.FreeLevels.low && *lowest > spread;
    if (!highBeyond && !lowBeyond) {
        return std::nullopt;
    }
    return "the fitted levels (" + Rounded(run.Levels.high) + " and " + Rounded(run.Levels.low) +
           ") lie far beyond the measured values (" + Rounded(run.Levels.FromModel(*lowest)) +
           " to " + Rounded(run.Levels.FromModel(*highest)) +
           "): the slices do not reach them, and the levels trade off against the factor. "
           "Hold a level with --levels HIGH,fit or --levels fit,LOW";
}

// The fit's Jacobian on the model's scale, a column per parameter: the slope in the factor,
// then one per free level; each parameter's scale to the data's unit beside it.
struct Jacobian {
    std::vector<std::string> parameters;
    std::vector<std::vector<double>> columns;
    std::vector<double> scales;
};

Jacobian JacobianAt(ModelProbe& probe, const TFitRun& run, const ModelPoint& fit, double factor,
                    std::size_t values)
{
    const double span = run.Levels.high - run.Levels.low;
    const double step = kRelativeFactorStep * factor;
    const ModelPoint above = probe.At(factor + step);
    const ModelPoint below = probe.At(factor - step);
    Jacobian jacobian{.parameters = {"factor"}, .columns = {{}}, .scales = {1.0}};
    for (std::size_t i = 0; i < values; ++i) {
        jacobian.columns[0].push_back((fit.levels.high - fit.levels.low) *
                                      (above.profile[i] - below.profile[i]) / (2 * step));
    }
    if (run.FreeLevels.high) {
        jacobian.parameters.emplace_back("level_high");
        jacobian.columns.push_back(fit.profile);
        jacobian.scales.push_back(span);
    }
    if (run.FreeLevels.low) {
        jacobian.parameters.emplace_back("level_low");
        std::vector<double> rest;
        for (const double c : fit.profile) {
            rest.push_back(1 - c);
        }
        jacobian.columns.push_back(std::move(rest));
        jacobian.scales.push_back(span);
    }
    return jacobian;
}

double WeightAt(const std::vector<double>& weights, std::size_t i)
{
    return weights.empty() ? 1.0 : weights[i];
}

// What the covariance is made of: the inverse of the weighted normal matrix JᵀWJ, and the
// variance of one value (1 for stated uncertainties, else the residuals' own scatter).
struct Precision {
    std::optional<Matrix> inverse;
    std::optional<double> variance;

    [[nodiscard]] bool Known() const { return inverse && variance; }
};

Precision PrecisionOf(const Jacobian& jacobian, const std::vector<double>& weights,
                      const ModelPoint& fit, const TFitRun& run, const FitDegrees& degrees)
{
    const int n = run.N / 2;
    const std::size_t p = jacobian.columns.size();
    const std::size_t values = jacobian.columns[0].size();
    Matrix normal(p, std::vector<double>(p, 0.0));
    for (std::size_t a = 0; a < p; ++a) {
        for (std::size_t b = 0; b < p; ++b) {
            for (std::size_t i = 0; i < values; ++i) {
                normal[a][b] +=
                    jacobian.columns[a][i] * WeightAt(weights, i) * jacobian.columns[b][i];
            }
        }
    }
    Precision precision{.inverse = Inverse(normal), .variance = std::nullopt};
    if (degrees.weighted) {
        precision.variance = 1.0;
    } else if (n > degrees.parameters) {
        precision.variance =
            ScatterVariance(fit.levels.sumOfSquares, n, run.MeasuredUnit, degrees.parameters);
    }
    return precision;
}

// The parameters' covariance in the data's unit; empty where it is not known, or where the
// profile nearly cannot tell the parameters apart and it is not finite.
Matrix CovarianceOf(const Precision& precision, const std::vector<double>& scales)
{
    if (!precision.Known()) {
        return {};
    }
    const std::size_t p = scales.size();
    Matrix covariance(p, std::vector<double>(p, 0.0));
    for (std::size_t a = 0; a < p; ++a) {
        for (std::size_t b = 0; b < p; ++b) {
            covariance[a][b] =
                *precision.variance * (*precision.inverse)[a][b] * scales[a] * scales[b];
            if (!std::isfinite(covariance[a][b])) {
                return {};
            }
        }
    }
    return covariance;
}

// Each free level's interval, from the misfit along the factor's interval.
void AddLevelResults(FitDetails& details, ModelProbe& probe, const TFitRun& run,
                     const FitQuality& quality, const ModelPoint& fit, const FitDegrees& degrees)
{
    const int n = run.N / 2;
    const double bound = MisfitBound(fit.levels.sumOfSquares, n, run.MeasuredUnit, degrees);
    const FactorInterval* factors = quality.interval ? &*quality.interval : nullptr;
    std::vector<ModelPoint> grid;
    if (factors != nullptr) {
        for (int i = 0; i < kLevelScanPoints; ++i) {
            grid.push_back(
                probe.At(PointBetween(run.Range, factors->low, factors->high,
                                      static_cast<long double>(i) / (kLevelScanPoints - 1))));
        }
    }
    if (run.FreeLevels.high) {
        details.high = LevelResultOf(probe, grid, run, factors, 0, bound);
    }
    if (run.FreeLevels.low) {
        details.low = LevelResultOf(probe, grid, run, factors, 1, bound);
    }
}

// With stated uncertainties the misfit is a chi-square: a note when it is far beyond what
// they allow.
void AddChiSquare(FitDetails& details, const ModelPoint& fit)
{
    details.chiSquare = fit.levels.sumOfSquares;
    if (details.degreesOfFreedom <= 0) {
        return;
    }
    const boost::math::chi_squared_distribution<double> chiSquare(details.degreesOfFreedom);
    if (boost::math::cdf(boost::math::complement(chiSquare, *details.chiSquare)) < kChiSquareTail) {
        details.notes.push_back(
            "the misfit is far larger than the stated uncertainties allow (chi-square " +
            Rounded(*details.chiSquare) + " for " + std::to_string(details.degreesOfFreedom) +
            " degrees of freedom): the uncertainties are too small, or the model does not "
            "describe these values");
    }
}

// The salt the slices hold against what the starting levels put in, with the standard
// error of the difference the values' scatter allows; a note when it is beyond that.
void AddSaltBalance(FitDetails& details, const Coverage& coverage, const Jacobian& jacobian,
                    const Precision& precision, const std::vector<double>& weights,
                    std::span<const double> measured, const ModelPoint& fit, const TFitRun& run)
{
    const std::size_t p = jacobian.columns.size();
    const double span = run.Levels.high - run.Levels.low;
    MassBalance balance;
    double measuredMean = 0.0;
    double spread = 0.0;
    std::vector<double> sensitivity(p, 0.0);
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const double share = coverage.shares[i];
        measuredMean += share * measured[i];
        spread += share * share / WeightAt(weights, i);
        for (std::size_t a = 0; a < p; ++a) {
            sensitivity[a] += jacobian.columns[a][i] * share;
        }
    }
    const double startedMean =
        coverage.highShare * fit.levels.high + (1 - coverage.highShare) * fit.levels.low;
    balance.measured = run.Levels.FromModel(measuredMean);
    balance.started = run.Levels.FromModel(startedMean);
    if (precision.Known()) {
        for (std::size_t a = 0; a < p; ++a) {
            for (std::size_t b = 0; b < p; ++b) {
                spread -= sensitivity[a] * (*precision.inverse)[a][b] * sensitivity[b];
            }
        }
        balance.standardError =
            std::abs(span) * std::sqrt(std::max(spread, 0.0) * *precision.variance);
    }
    const double difference = measuredMean - startedMean;
    const boost::math::normal standard;
    const double z = boost::math::quantile(standard, 0.5 + kConfidence / 2);
    if (balance.standardError > 0 && std::abs(difference) > kNegligibleImbalance &&
        std::abs(balance.measured - balance.started) > z * balance.standardError) {
        details.notes.push_back("the slices hold " + Rounded(balance.measured) +
                                " on average, but the starting levels put in " +
                                Rounded(balance.started) +
                                ": more than the values' scatter explains. Salt was lost "
                                "or gained, or the levels are off");
    }
    details.massBalance = balance;
}

} // namespace

std::optional<double> Correlation(const FitDetails& details, std::size_t i, std::size_t j)
{
    if (details.covariance.empty()) {
        return std::nullopt;
    }
    const double product = details.covariance[i][i] * details.covariance[j][j];
    if (!(product > 0)) {
        return std::nullopt;
    }
    return details.covariance[i][j] / std::sqrt(product);
}

std::vector<double> ResidualsAt(const TFitRun& run, double factor)
{
    ModelProbe probe(run);
    return ResidualsOf(probe.At(factor), probe.Measured(), run.Levels.high - run.Levels.low);
}

FitDetails AssessDetails(const TFitRun& run, const FitQuality& quality)
{
    const int n = run.N / 2;
    const FitDegrees degrees = DegreesOf(run);
    const double factor = ReportedFactor(run);
    ModelProbe probe(run);
    const ModelPoint fit = probe.At(factor);
    const std::span<const double> measured = probe.Measured();
    const std::vector<double>& weights = probe.Weights();

    FitDetails details;
    details.degreesOfFreedom = n - degrees.parameters;
    details.residuals = ResidualsOf(fit, measured, run.Levels.high - run.Levels.low);
    const Jacobian jacobian = JacobianAt(probe, run, fit, factor, measured.size());
    details.parameters = jacobian.parameters;
    const Precision precision = PrecisionOf(jacobian, weights, fit, run, degrees);
    details.covariance = CovarianceOf(precision, jacobian.scales);
    if (run.FreeLevels.Count() > 0) {
        AddLevelResults(details, probe, run, quality, fit, degrees);
    }
    if (const std::optional<std::string> note = LevelsBeyondTheValues(run, measured)) {
        details.notes.push_back(*note);
    }
    if (degrees.weighted) {
        AddChiSquare(details, fit);
    }
    if (const std::optional<Coverage> coverage = CoverageOf(run)) {
        AddSaltBalance(details, *coverage, jacobian, precision, weights, measured, fit, run);
    }
    return details;
}

} // namespace tavrel
