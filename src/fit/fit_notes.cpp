#include "fit_notes.h"

#include "cell_time_step.h"
#include "fit_run.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace tavrel {

namespace {

// A profile whose correlation with the model's is below this runs clearly the other way;
// near zero the data are too flat or too scattered to say.
constexpr double kAgainstTheModel = -0.5;

bool OutsideTheScale(std::span<const double> measured)
{
    return std::ranges::any_of(measured, [](double value) {
        return value < -kScaleTolerance || value > 1 + kScaleTolerance;
    });
}

// Pearson's correlation of the measured values with the fitted slice averages; 0 when
// either is flat. The fitted profile keeps the direction of the initial step at every time,
// so the sign says whether the data rise the way the model does.
double CorrelationWithTheModel(std::span<const double> measured, std::span<const double> cells)
{
    const std::size_t n = measured.size();
    if (n < 2 || cells.size() != 2 * n) {
        return 0.0;
    }
    std::vector<double> fitted(n);
    double measuredMean = 0;
    double fittedMean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        fitted[i] = (cells[2 * i] + cells[2 * i + 1]) * 0.5;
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

} // namespace

std::vector<std::string> FitNotes(const FitFacts& facts)
{
    std::vector<std::string> notes;
    if (OutsideTheScale(facts.measured)) {
        notes.emplace_back("measured values lie outside the 0-to-1 scale: if they are percentages, "
                           "divide them by 100");
    }
    if (CorrelationWithTheModel(facts.measured, facts.fittedCells) < kAgainstTheModel) {
        notes.emplace_back("the measured profile runs against the initial step: try the other "
                           "direction");
    }
    if (facts.measured.size() == 1) {
        notes.emplace_back("a single value cannot determine the factor: a closed slice keeps its "
                           "average whatever the factor");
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
    if (std::string end = RangeEndNote(facts.rangeEnd); !end.empty()) {
        notes.push_back(std::move(end));
    }
    return notes;
}

std::vector<std::string> FitNotes(const TFitRun& run, double rmsMisfit)
{
    const auto n = static_cast<std::size_t>(run.N / 2);
    const double factor = ReportedFactor(run);
    return FitNotes({.measured = std::span(run.CM).subspan(1, n),
                     .fittedCells = std::span(run.C).subspan(1, 2 * n),
                     .model = run.Exact ? ModelKind::Continuous : ModelKind::Cell,
                     .timeSteps = CellModelTimeSteps(run.TEnd, factor * run.D0, run.DX2),
                     .rmsMisfit = rmsMisfit,
                     .rangeEnd = ReportedRangeEnd(run)});
}

std::string RangeEndNote(RangeEnd end)
{
    switch (end) {
    case RangeEnd::Lower:
        return "factor at the lower end of the search range (" + ShortestText(kLowestFactor) +
               "): the true factor may be lower";
    case RangeEnd::Upper:
        return "factor at the upper end of the search range (" + ShortestText(kHighestFactor) +
               "): the true factor may be higher";
    case RangeEnd::None:
        break;
    }
    return {};
}

int CellModelTimeSteps(double elapsedHours, double D, double DX2)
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
    } while (T < elapsedHours);
    return steps;
}

} // namespace tavrel
