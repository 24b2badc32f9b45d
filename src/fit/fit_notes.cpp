#include "fit_notes.h"

#include "cell_time_step.h"
#include "fit_quality.h"
#include "fit_run.h"
#include "number_text.h"
#include "objective.h"
#include "slice_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrel {

namespace {

bool OutsideTheScale(std::span<const double> measured)
{
    return std::ranges::any_of(measured, [](double value) {
        return value < -kScaleTolerance || value > 1 + kScaleTolerance;
    });
}

// The fitted slice averages: those given, or pairs of the fitted cells.
std::vector<double> FittedSlices(const FitFacts& facts)
{
    const std::size_t n = facts.measured.size();
    if (!facts.fittedSlices.empty() || facts.fittedCells.size() != 2 * n) {
        return {facts.fittedSlices.begin(), facts.fittedSlices.end()};
    }
    std::vector<double> fitted(n);
    for (std::size_t i = 0; i < n; ++i) {
        fitted[i] = (facts.fittedCells[2 * i] + facts.fittedCells[2 * i + 1]) * 0.5;
    }
    return fitted;
}

// Sum of squared differences between the measured values and `profile`.
template <typename Profile> double SumOfSquares(std::span<const double> measured, Profile profile)
{
    double sum = 0;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const double difference = measured[i] - profile(i);
        sum += difference * difference;
    }
    return sum;
}

// The profile every factor tends to in the closed specimen: the salt spread evenly, at the
// share of the specimen that started at 1 (0.5 with the step in the middle), on the side the
// fitted profile rises to.
double MisfitOfEvenedOut(std::span<const double> measured, const FitFacts& facts, bool ascending)
{
    const double level = ascending ? facts.evenedOutLevel : 1 - facts.evenedOutLevel;
    return SumOfSquares(measured, [level](std::size_t) { return level; });
}

// The profile every factor starts from: the step, oriented as the fitted profile is (which
// keeps the step's direction at every time); a slice across the step at the share of it
// that started at 1, the middle one of an odd number at 0.5.
double MisfitOfInitialStep(std::span<const double> measured, const FitFacts& facts, bool ascending)
{
    const std::size_t n = measured.size();
    if (n == 0 || (facts.initialSlices.empty() && facts.fittedCells.size() != 2 * n) ||
        (!facts.initialSlices.empty() && facts.initialSlices.size() != n)) {
        return std::numeric_limits<double>::infinity();
    }
    return SumOfSquares(measured, [n, ascending, &facts](std::size_t i) {
        const double rising = !facts.initialSlices.empty()
                                  ? facts.initialSlices[i]
                                  : (2 * i + 1 == n ? 0.5 : (2 * i + 1 > n ? 1.0 : 0.0));
        return ascending ? rising : 1 - rising;
    });
}

// Whether the fitted profile rises along the specimen, as the step it keeps the direction of.
bool Ascending(const FitFacts& facts, std::span<const double> fittedSlices)
{
    if (!facts.fittedCells.empty()) {
        return facts.fittedCells.back() >= facts.fittedCells.front();
    }
    return fittedSlices.empty() || fittedSlices.back() >= fittedSlices.front();
}

// Whether a profile whose misfit is `sumOfSquares` fits the data as well as the best fit,
// within the interval's bound.
bool WithinTheInterval(double sumOfSquares, const FitFacts& facts)
{
    const int n = static_cast<int>(facts.measured.size());
    return WithinMisfitBound(sumOfSquares, facts.rmsMisfit * facts.rmsMisfit * n, n,
                             facts.measuredUnit);
}

} // namespace

double CorrelationWithTheModel(std::span<const double> measured, std::span<const double> fitted)
{
    const std::size_t n = measured.size();
    if (n < 2 || fitted.size() != n) {
        return 0.0;
    }
    double measuredMean = 0;
    double fittedMean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        measuredMean += measured[i] / static_cast<double>(n);
        fittedMean += fitted[i] / static_cast<double>(n);
    }
    double covariance = 0;
    double measuredSpread = 0;
    double fittedSpread = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dm = measured[i] - measuredMean;
        const double df = fitted[i] - fittedMean;
        covariance += dm * df;
        measuredSpread += dm * dm;
        fittedSpread += df * df;
    }
    if (measuredSpread == 0 || fittedSpread == 0) {
        return 0.0;
    }
    return covariance / std::sqrt(measuredSpread * fittedSpread);
}

std::vector<std::string> FitNotes(const FitFacts& facts)
{
    std::vector<std::string> notes;
    // The data hold no answer where the evened-out profile, or the initial step, fits them
    // within the scatter and rounding the interval allows: then every larger (smaller) factor
    // fits as well as the one found, whatever the search reports. Decided on the data's
    // resolution, not by where the search happened to end; and only where the model
    // describes the data at all, since a bad fit inflates the scatter it is judged by; from
    // three values, as the interval.
    const std::vector<double> fitted = FittedSlices(facts);
    const bool ascending = Ascending(facts, fitted);
    const bool several = facts.measured.size() >= 3 && !(facts.rmsMisfit > kLargestFittingMisfit);
    const bool evenedOut =
        several && WithinTheInterval(MisfitOfEvenedOut(facts.measured, facts, ascending), facts);
    const bool initialStep =
        several && !evenedOut &&
        WithinTheInterval(MisfitOfInitialStep(facts.measured, facts, ascending), facts);
    if (OutsideTheScale(facts.measured)) {
        // Dividing mass percent by 100 does not make it the model's scale: the halves did
        // not start at 0 % and 100 %.
        notes.emplace_back("measured values lie outside the 0-to-1 scale: give the "
                           "concentrations the two halves started at with --levels HIGH,LOW");
    }
    // A profile without contrast has no direction to speak of: its correlation is chance.
    if (!evenedOut && CorrelationWithTheModel(facts.measured, fitted) < kAgainstTheModel) {
        notes.emplace_back("the measured profile runs against the initial step: try the other "
                           "direction");
    }
    if (facts.measured.size() == 1) {
        notes.emplace_back("a single value cannot determine the factor: a closed slice keeps its "
                           "average whatever the factor");
    }
    if (evenedOut) {
        notes.emplace_back("the measured profile has evened out: within the data's resolution any "
                           "larger factor fits as well; measure after a shorter time or over "
                           "more slices");
    }
    if (initialStep) {
        notes.emplace_back("the measured profile is still the initial step: within the data's "
                           "resolution any smaller factor fits as well; measure after a longer "
                           "time or in thinner slices");
    }
    if (facts.model == ModelKind::Cell && facts.timeSteps > 0 &&
        facts.timeSteps < kFewestFineTimeSteps) {
        notes.push_back("fewer than " + std::to_string(kFewestFineTimeSteps) +
                        " time steps at this factor: the cell model is coarse here, --model " +
                        std::string(ModelName(ModelKind::Continuous)) + " is not");
    }
    if (facts.rmsMisfit > kLargestFittingMisfit) {
        notes.push_back("RMS misfit above " + ShortestText(kLargestFittingMisfit) +
                        ": the model does not describe these data");
    }
    // At the end the data leave open, the note on the data says more than the range's.
    const bool explained = (evenedOut && facts.rangeEnd == RangeEnd::Upper) ||
                           (initialStep && facts.rangeEnd == RangeEnd::Lower);
    if (std::string end = RangeEndNote(facts.rangeEnd, facts.range, facts.defaultSliceLength);
        !end.empty() && !explained) {
        notes.push_back(std::move(end));
    }
    return notes;
}

std::vector<std::string> FitNotes(const TFitRun& run, double rmsMisfit)
{
    const auto n = static_cast<std::size_t>(run.N / 2);
    const double factor = ReportedFactor(run);
    const ModelKind model = run.Exact || run.Uneven ? ModelKind::Continuous : ModelKind::Cell;
    // Only the cell model steps through time, and only a few steps matter to the note.
    const int steps = model == ModelKind::Cell ? CellModelTimeSteps(run.TEnd, factor * run.D0,
                                                                    run.DX2, kFewestFineTimeSteps)
                                               : 0;
    // Uneven slices are compared over their own intervals, with the step where it was.
    std::vector<double> fittedSlices;
    std::vector<double> initialSlices;
    double evenedOutLevel = 0.5;
    if (run.Uneven) {
        fittedSlices = FittedSliceAverages(run);
        initialSlices.resize(n);
        run.Uneven->measured.Averages(0.0, false, initialSlices);
        evenedOutLevel = 1 - run.Uneven->measured.StepAt() / run.Uneven->measured.Length();
    }
    return FitNotes(
        {.measured = std::span(run.CM).subspan(1, n),
         .fittedCells = std::span(run.C).subspan(1, 2 * n),
         .fittedSlices = fittedSlices,
         .initialSlices = initialSlices,
         .evenedOutLevel = evenedOutLevel,
         .model = model,
         .timeSteps = steps,
         .rmsMisfit = rmsMisfit,
         .rangeEnd = ReportedRangeEnd(run),
         .range = run.Range,
         // The slice length is only a guess to name while no table gave depths.
         .defaultSliceLength = !run.Layout && run.SliceLengthCm == kDefaultSliceLengthCm,
         .measuredUnit = run.MeasuredUnit});
}

std::string RangeEndNote(RangeEnd end, const SearchRange& range, bool defaultSliceLength)
{
    // The causes in the order they are met: data from thinner (thicker) slices than the
    // 1 cm assumed, a time given too short (long), a step the other way round, which fits
    // best at the upper end; only then a factor outside the range.
    const std::string sliceLength =
        defaultSliceLength
            ? std::string(end == RangeEnd::Upper ? "slices shorter" : "slices longer") +
                  " than the 1 cm assumed (--slice-length), "
            : std::string();
    switch (end) {
    case RangeEnd::Lower:
        return "factor at the lower end of the search range (" + ShortestText(range.low) +
               "): likely causes, in order: " + sliceLength +
               "a time given too long; else the true factor is lower (--range)";
    case RangeEnd::Upper:
        return "factor at the upper end of the search range (" + ShortestText(range.high) +
               "): likely causes, in order: " + sliceLength +
               "a time given too short, the other direction; else the true factor is higher "
               "(--range)";
    case RangeEnd::None:
        break;
    }
    return {};
}

int CellModelTimeSteps(double elapsedHours, double D, double DX2, int countUpTo)
{
    // The step and its shortening as in the cell model's time loop; a step of length zero
    // (at zero hours) moves nothing and is not counted.
    double DT = CellTimeStep(DX2, D);
    double T = 0;
    int steps = 0;
    do {
        DT = StepLandingOn(elapsedHours, T, DT);
        if (DT > 0) {
            ++steps;
        }
        T = DT + T;
    } while (T < elapsedHours && steps < countUpTo);
    return steps;
}

} // namespace tavrel
