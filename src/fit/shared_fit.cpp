#include "shared_fit.h"

#include "factor_scale.h"
#include "fit_notes.h"
#include "fit_run.h"
#include "number_text.h"
#include "objective.h"
#include "projected_fit.h"
#include "run_error.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace tavrel {

namespace {

bool Weighted(const TFitRun& run)
{
    return !run.Uncertainty.empty();
}

// A specimen's misfit in the data's own unit, so that specimens whose levels (or stand-ins for
// them) differ weigh alike: a plain sum of squares scaled back from the model's scale; a
// chi-square needs no scaling. Simulates in `run`.
double MisfitInDataUnit(TFitRun& run, double X)
{
    const double misfit = ProjectedMisfit(run, X);
    if (Weighted(run)) {
        return misfit;
    }
    const double span = run.Levels.high - run.Levels.low;
    return misfit * span * span;
}

// `runs` are simulated in: copies of the runs to check.
void CheckDirections(std::vector<TFitRun>& runs, const std::vector<std::string>& names)
{
    for (std::size_t k = 0; k < runs.size(); ++k) {
        TFitRun& copy = runs[k];
        copy.OnDrawGraph = nullptr;
        const SearchRange& range = copy.Range;
        SimulateProfile(copy, PointBetween(range, range.low, range.high, 0.5L), SweepOf(copy));
        const std::vector<double> profile = FittedSliceAverages(copy);
        const std::span<const double> measured(copy.CM.data() + 1, profile.size());
        if (CorrelationWithTheModel(measured, profile) < kAgainstTheModel) {
            const bool descending = copy.Descending && copy.Descending();
            throw FitError(Quoted(names[k]) + " runs against the direction it is fitted in (" +
                           (descending ? "descending" : "ascending") +
                           "): a shared factor takes each specimen in the direction given for "
                           "it. Give its own (--descending, or a \"descending\" column in the "
                           "plan), or leave it out of the group");
        }
    }
}

void CheckAlike(const std::vector<TFitRun>& runs)
{
    const TFitRun& first = runs.front();
    for (const TFitRun& run : runs) {
        if (run.Range.low != first.Range.low || run.Range.high != first.Range.high) {
            throw FitError("The specimens of a shared factor must be searched on one range");
        }
        if (Weighted(run) != Weighted(first)) {
            throw FitError("The specimens of a shared factor must all state their values' "
                           "uncertainties, or none of them");
        }
    }
}

// CheckSharedFit on copies of the runs that it may simulate in.
void CheckScratch(std::vector<TFitRun>& scratch, const std::vector<std::string>& names)
{
    if (scratch.size() < 2) {
        throw FitError("A shared factor needs two specimens or more");
    }
    CheckAlike(scratch);
    CheckDirections(scratch, names);
}

// The relative step of the factor about its own minimum for the misfit's curvature.
constexpr double kCurvatureStep = 0.01;

// The own factors' span, widened by the search accuracy they are known to (relative on a
// logarithmic scale), within the range.
struct Bracket {
    double low = 0.0;
    double high = 0.0;
};

Bracket BracketAround(const SearchRange& range, double smallest, double largest)
{
    constexpr double kMargin = 2 * kAccuracy;
    const bool logarithmic = range.Logarithmic();
    return {.low = std::max(range.low, logarithmic ? smallest / (1 + kMargin) : smallest - kMargin),
            .high =
                std::min(range.high, logarithmic ? largest * (1 + kMargin) : largest + kMargin)};
}

// Each specimen fitted alone: its factor, its misfit there and the bound its own 95 %
// interval keeps to, all in the data's unit, with what the series' test counts of it.
struct OwnFit {
    double factor = 0.0;
    double best = 0.0;
    std::optional<double> bound; // none for too few values
    int values = 0;
    int levels = 0;
    double roundingUnit = 0.0;
    double curvature = 0.0; // of the misfit about its minimum, once worked out
};

// The bound's quantile costs more than a fit of the specimen, and the specimens of a series
// mostly share their number of values, so each quantile is worked out once.
class OwnBounds {
public:
    std::optional<double> Of(const TFitRun& run, double best)
    {
        const int n = run.N / 2;
        const FitDegrees own = DegreesOf(run);
        if (own.weighted) {
            if (!chiSquare_) {
                chiSquare_ = MisfitBound(0.0, n, 0.0, own);
            }
            return best + *chiSquare_;
        }
        if (!BoundsMisfit(n, own)) {
            return std::nullopt;
        }
        const int df = n - own.parameters;
        auto [at, added] = quantiles_.try_emplace(df, 0.0);
        if (added) {
            at->second = FQuantileOneNumeratorDf(kConfidence, df);
        }
        return best + at->second * ScatterVariance(best, n, RoundingUnit(run), own.parameters);
    }

    static double RoundingUnit(const TFitRun& run)
    {
        return Weighted(run) ? 0.0 : run.MeasuredUnit * std::abs(run.Levels.high - run.Levels.low);
    }

private:
    std::optional<double> chiSquare_;
    std::map<int, double> quantiles_;
};

// The extra-sum-of-squares test of separate factors for the specimens `members`, whose misfits
// at their shared factor are `atShared`: the drop to their own minima over its degrees of
// freedom, against the scatter the separate fits leave (F), or the drop in chi-square itself.
SeparateTest TestOf(const std::vector<OwnFit>& own, const std::vector<double>& atShared,
                    const std::vector<std::size_t>& members, bool weighted)
{
    SeparateTest test;
    double drop = 0.0;
    double separate = 0.0;
    int values = 0;
    int parameters = 0;
    double unit = 0.0;
    for (const std::size_t k : members) {
        drop += std::max(atShared[k] - own[k].best, 0.0);
        separate += own[k].best;
        values += own[k].values;
        parameters += 1 + own[k].levels;
        unit = std::max(unit, own[k].roundingUnit);
    }
    test.numeratorDf = static_cast<int>(members.size()) - 1;
    test.denominatorDf = values - parameters;
    if (test.numeratorDf < 1) {
        return test;
    }
    if (weighted) {
        test.chiSquare = true;
        test.statistic = drop;
        const boost::math::chi_squared_distribution<double> chiSquare(test.numeratorDf);
        test.probability = boost::math::cdf(boost::math::complement(chiSquare, drop));
        return test;
    }
    if (test.denominatorDf < 1) {
        return test;
    }
    test.statistic = drop / test.numeratorDf / ScatterVariance(separate, values, unit, parameters);
    const boost::math::fisher_f_distribution<double> fisher(test.numeratorDf, test.denominatorDf);
    test.probability = boost::math::cdf(boost::math::complement(fisher, *test.statistic));
    return test;
}

bool Significant(const SeparateTest& test)
{
    return test.probability && *test.probability < kSignificance;
}

// How far past its own bound a specimen's misfit lies, in units of the bound's margin.
double Excess(const OwnFit& own, double atShared)
{
    return own.bound && *own.bound > own.best ? (atShared - own.best) / (*own.bound - own.best)
                                              : 0.0;
}

// The specimens that disagree with the series. While separate factors fit the specimens still
// counted significantly better, the one whose misfit lies furthest past its own bound is
// named and left out; the others' factor is found again from each one's misfit taken as a
// parabola about its own minimum, and their misfits there decide the next round. A single
// outlier pulls the shared factor away from all the others, so they all lie past their
// bounds at first: this names it alone.
void NameDisagreeing(SharedFactor& shared, std::vector<OwnFit>& own, std::vector<double> atShared,
                     std::vector<TFitRun>& scratch, bool weighted)
{
    std::vector<std::size_t> members(own.size());
    std::iota(members.begin(), members.end(), std::size_t{0});
    SeparateTest test = shared.test;
    bool curvaturesKnown = false;
    while (Significant(test) && members.size() >= 2) {
        if (members.size() == 2) {
            // Two that disagree: neither is the odd one out.
            for (const std::size_t k : members) {
                shared.specimens[k].disagrees = true;
            }
            return;
        }
        const auto worst =
            std::max_element(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
                return Excess(own[a], atShared[a]) < Excess(own[b], atShared[b]);
            });
        shared.specimens[*worst].disagrees = true;
        members.erase(worst);
        if (!curvaturesKnown) {
            for (std::size_t k = 0; k < own.size(); ++k) {
                const double step = kCurvatureStep * own[k].factor;
                const double above = MisfitInDataUnit(scratch[k], own[k].factor + step);
                const double below = MisfitInDataUnit(scratch[k], own[k].factor - step);
                own[k].curvature =
                    std::max((above + below - 2 * own[k].best) / (2 * step * step), 0.0);
            }
            curvaturesKnown = true;
        }
        double weight = 0.0;
        double weighted_sum = 0.0;
        for (const std::size_t k : members) {
            weight += own[k].curvature;
            weighted_sum += own[k].curvature * own[k].factor;
        }
        if (!(weight > 0)) {
            return;
        }
        const double others = weighted_sum / weight;
        for (const std::size_t k : members) {
            atShared[k] = MisfitInDataUnit(scratch[k], others);
        }
        test = TestOf(own, atShared, members, weighted);
    }
}

} // namespace

void CheckSharedFit(std::vector<TFitRun> runs, const std::vector<std::string>& names)
{
    CheckScratch(runs, names);
}

SharedFactor FitSharedFactor(std::vector<TFitRun>& runs, const std::vector<std::string>& names)
{
    for (TFitRun& run : runs) {
        run.OnDrawGraph = nullptr;
    }
    // Scratch copies, so that the runs keep their cells until the factor is taken into them,
    // and their levels' stand-ins, which set the scale the misfits are summed on.
    std::vector<TFitRun> scratch = runs;
    CheckScratch(scratch, names);
    const bool weighted = Weighted(runs.front());
    SharedFactor shared;
    std::vector<OwnFit> own;
    OwnBounds bounds;
    for (TFitRun& run : scratch) {
        // Each alone, on the misfit it adds to the series' (without taking its levels in).
        GoldenSectionSearch(run,
                            [](TFitRun& state, double X) { return -ProjectedMisfit(state, X); });
        OwnFit alone{.factor = ReportedFactor(run),
                     .best = 0.0,
                     .bound = std::nullopt,
                     .values = run.N / 2,
                     .levels = run.FreeLevels.Count(),
                     .roundingUnit = OwnBounds::RoundingUnit(run),
                     .curvature = 0.0};
        alone.best = MisfitInDataUnit(run, alone.factor);
        alone.bound = bounds.Of(run, alone.best);
        shared.specimens.push_back({.factor = alone.factor, .disagrees = false});
        own.push_back(alone);
    }

    const auto total = [&scratch](double X) {
        double sum = 0.0;
        for (TFitRun& run : scratch) {
            sum += MisfitInDataUnit(run, X);
        }
        return sum;
    };
    // Beyond the largest own factor every specimen's misfit grows, and below the smallest
    // every one falls: the shared factor lies between them, and the search starts there.
    TFitRun series = runs.front();
    const auto [smallest, largest] =
        std::minmax_element(own.begin(), own.end(),
                            [](const OwnFit& a, const OwnFit& b) { return a.factor < b.factor; });
    const Bracket bracket = BracketAround(series.Range, smallest->factor, largest->factor);
    GoldenSectionSearch(
        series, [&total](TFitRun&, double X) { return -total(X); }, bracket.low, bracket.high);
    shared.factor = ReportedFactor(series);

    int values = 0;
    int levels = 0;
    double unit = 0.0;
    std::vector<double> atShared;
    for (std::size_t k = 0; k < own.size(); ++k) {
        values += own[k].values;
        levels += own[k].levels;
        unit = std::max(unit, own[k].roundingUnit);
        atShared.push_back(MisfitInDataUnit(scratch[k], shared.factor));
    }
    const FitDegrees degrees{.parameters = 1 + levels, .weighted = weighted};
    const double best = std::accumulate(atShared.begin(), atShared.end(), 0.0);
    if (weighted || BoundsMisfit(values, degrees)) {
        const double bound = MisfitBound(best, values, unit, degrees);
        shared.interval = IntervalWithin(series.Range, shared.factor, bound, total);
    }
    std::vector<std::size_t> everyone(own.size());
    std::iota(everyone.begin(), everyone.end(), std::size_t{0});
    shared.test = TestOf(own, atShared, everyone, weighted);
    NameDisagreeing(shared, own, atShared, scratch, weighted);

    for (TFitRun& run : runs) {
        run.Accuracy = series.Accuracy;
        run.X0 = series.X0;
        run.X1 = series.X1;
        run.X2 = series.X2;
        run.X3 = series.X3;
        // The probes' values are the series' own: no run's misfit alone.
        run.Y1 = series.Y1;
        run.Y2 = series.Y2;
        // The fitted file shows each specimen's profile at the shared factor.
        SimulateProfile(run, shared.factor, SweepOf(run));
        AdoptFittedLevels(run);
    }
    return shared;
}

namespace {

// "= 0.012", or "< 0.0001" for a probability too small for its digits to matter.
std::string ProbabilityText(double probability)
{
    constexpr double kSmallest = 0.0001;
    return probability < kSmallest ? "< 0.0001" : "= " + FormatSignificant(probability, 2, '.');
}

} // namespace

std::string DisagreementNote(const SharedFactor& shared, const std::vector<std::string>& names)
{
    const SeparateTest& test = shared.test;
    if (!Significant(test)) {
        return {};
    }
    std::string who;
    std::size_t count = 0;
    for (std::size_t k = 0; k < shared.specimens.size(); ++k) {
        if (shared.specimens[k].disagrees) {
            who += (who.empty() ? "" : ", ") + Quoted(names[k]);
            ++count;
        }
    }
    const std::string figures = (test.chiSquare ? "chi-square = " : "F = ") +
                                FormatSignificant(*test.statistic, 3, '.') + ", p " +
                                ProbabilityText(*test.probability);
    return "separate factors fit the series significantly better (" + figures + "): " +
           (count == 0 ? std::string("no one specimen stands out")
                       : who + (count == 1 ? " disagrees" : " disagree") + " with the others");
}

} // namespace tavrel
