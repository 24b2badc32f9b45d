#include "fit_run.h"

#include "checked_math.h"
#include "continuous_model.h"
#include "factor_scale.h"
#include "fit_notes.h"
#include "fit_quality.h"
#include "measured_loading.h"
#include "measured_reader.h"
#include "objective.h"
#include "profile_files.h"
#include "projected_fit.h"
#include "run_error.h"
#include "salt_coefficients.h"
#include "slice_layout.h"
#include "table_hint.h"
#include "temperature_law.h"
#include "utf8_path.h"

#include <span>
#include <utility>

namespace tavrel {

namespace {

// The golden-section fractions are the rounded 0.382 and 0.618 rather than the exact
// (3 - sqrt 5)/2: they decide the probes the run reports, so they are kept, and like the
// linear temperature rule's constants they are applied in extended precision before the
// result is stored as a double.
constexpr long double kLowerFraction = 0.382L;
constexpr long double kUpperFraction = 0.618L;

// The coefficient at 25 °C in squared slices per hour for 1 cm slices. No solute, or a value
// of the enum no solute has (a cast from a stray number), leaves the run nothing to fit with.
double FreeSolutionCoefficient(std::optional<Solute> solute)
{
    if (solute.has_value()) {
        switch (*solute) {
        // The tool's established values, 1.5e-9 and 1.2e-9 m²/s, which its results are
        // defined by; the handbook's limiting values (HandbookCoefficient) are 1.611e-9
        // and 1.335e-9 m²/s, 7 % and 10 % higher.
        case Solute::NaCl:
            return 0.054;
        case Solute::CaCl2:
            return 0.0432;
        }
    }
    throw FitError("No solute selected: choose " + std::string(SoluteName(Solute::NaCl)) + " or " +
                   std::string(SoluteName(Solute::CaCl2)));
}

// A range the search can work on: inside the widest range, and not empty.
void CheckSearchRange(const SearchRange& range)
{
    if (!(range.low >= kSmallestFactor && range.high <= kLargestFactor && range.low < range.high)) {
        throw FitError("The search range must lie between " + ShortestText(kSmallestFactor) +
                       " and " + ShortestText(kLargestFactor) + ", its lower end first");
    }
}

// A table's fitted file shows its depths and concentrations in the table's own units.
FittedUnits FittedUnitsOf(const TFitRun& run, const MeasuredForm& form)
{
    FittedUnits units;
    if (run.Layout) {
        units.lengthPerSlice = run.SliceLengthCm * UnitsPerCentimetre(run.Layout->unit);
    }
    if (form.levels || form.fitted.Count() > 0) {
        units.levels = run.Levels; // as given, or as fitted
    }
    return units;
}

} // namespace

void LoadMeasuredProfile(TFitRun& run, FileReader& files, const std::string& fileNameText,
                         char decimalSeparator)
{
    MeasuredProfileReader reader(decimalSeparator, kMaxMeasuredValues);
    files.read(fileNameText, [&reader](std::string_view piece) { return reader.Take(piece); });
    reader.Finish();
    if (reader.TooManyLines()) {
        throw FitError(Quoted(fileNameText) + " holds more than " +
                       std::to_string(kMaxMeasuredValues) + " values: a run takes at most " +
                       std::to_string(kMaxMeasuredValues));
    }
    // A line that fails as part of a table would: the same message, with a hint beside it.
    if (const std::optional<BadLine> bad = reader.FirstBadLine()) {
        if (std::string hint = TableHint(fileNameText, *bad, decimalSeparator); !hint.empty()) {
            throw TableLikeFile(bad->message, std::move(hint));
        }
    }
    const std::vector<double>& values = reader.Values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        run.CM[i + 1] = values[i];
    }
    run.N = 2 * static_cast<int>(values.size());
    run.MeasuredUnit = reader.LastDigitUnit();
}

void SetUpModel(TFitRun& run, const FitSources& sources)
{
    run.TEnd = sources.elapsedHours();
    if (!(run.TEnd >= kMinElapsedHours && run.TEnd <= kLongestElapsedHours)) {
        throw FitError("The elapsed time must lie between " + ShortestText(kMinElapsedHours) +
                       " and " + ShortestText(kLongestElapsedHours) + " hours");
    }

    // Two model cells per slice. With no measured value N is 0 and L / N is 0 / 0.
    const int slices = run.N / 2; // whole slices: N div 2
    run.L = slices;
    run.DX = checked::Divide(run.L, run.N);
    run.DX2 = run.DX * run.DX;

    // A coefficient given in m²/s stands in for the solute's, which is then not asked for.
    const std::optional<double> given = sources.model.givenCoefficient;
    if (given && !(*given >= kMinGivenCoefficient && *given <= kMaxGivenCoefficient)) {
        throw FitError("The free-solution coefficient must lie between " +
                       ShortestText(kMinGivenCoefficient) + " and " +
                       ShortestText(kMaxGivenCoefficient) + " m²/s");
    }
    run.D0 = given ? *given * kSquareCentimetresPerHourPerSquareMetrePerSecond
                   : FreeSolutionCoefficient(sources.solute());

    const double celsius = sources.temperature();
    if (!(celsius >= kMinTemperature && celsius <= kMaxTemperature)) {
        throw FitError("The temperature must lie between " + ShortestText(kMinTemperature) +
                       " and " + ShortestText(kMaxTemperature) + " °C");
    }
    run.D0 = CoefficientAtTemperature(run.D0, celsius, sources.model.temperatureLaw);

    // The coefficients hold for 1 cm slices; in squared slices they scale with 1 / length².
    // A table's depths fix the slices: equal ones that touch are the slices of either model;
    // any others only the exact model takes, each slice compared over its own interval, in
    // slices of the specimen's length over their number.
    const std::optional<double> equal = run.Layout ? EqualSliceLength(*run.Layout) : std::nullopt;
    const bool uneven = run.Layout && !equal;
    if (uneven && sources.model.kind != ModelKind::Continuous) {
        throw FitError("The cell model takes only equal slices that touch, with the step in the "
                       "middle: fit these slices with --model " +
                       std::string(ModelName(ModelKind::Continuous)));
    }
    double sliceLength = sources.model.sliceLengthCm;
    if (equal) {
        sliceLength = *equal;
    } else if (run.Layout) {
        sliceLength = run.Layout->lengthCm / slices;
    }
    if (!run.Layout && !(sliceLength >= kMinSliceLengthCm && sliceLength <= kMaxSliceLengthCm)) {
        throw FitError("The slice length must lie between " + ShortestText(kMinSliceLengthCm) +
                       " and " + ShortestText(kMaxSliceLengthCm) + " cm");
    }
    run.D0 = run.D0 / (sliceLength * sliceLength);
    run.SliceLengthCm = sliceLength;

    CheckSearchRange(sources.model.range);
    run.Range = sources.model.range;

    run.Exact = sources.model.kind == ModelKind::Continuous && !uneven
                    ? std::make_shared<const ContinuousModel>(run.N, run.DX)
                    : nullptr;
    run.Uneven =
        uneven
            ? std::make_shared<const UnevenSlices>(UnevenSlicesOf(*run.Layout, sliceLength, run.N))
            : nullptr;
}

void GoldenSectionSearch(TFitRun& run)
{
    if (FitsBeyondTheFactor(run)) {
        SearchWithLevels(run);
        return;
    }
    GoldenSectionSearch(run, SweepOf(run));
}

void GoldenSectionSearch(TFitRun& run, Sweep sweep)
{
    GoldenSectionSearch(run, [sweep](TFitRun& state, double X) { return F(state, X, sweep); });
}

void GoldenSectionSearch(TFitRun& run, const Objective& objective)
{
    GoldenSectionSearch(run, objective, run.Range.low, run.Range.high);
}

void GoldenSectionSearch(TFitRun& run, const Objective& objective, double low, double high)
{
    const SearchRange& range = run.Range;
    const auto probe = [&range](double from, double to, long double fraction) {
        return PointBetween(range, from, to, fraction);
    };
    run.Accuracy = kAccuracy;
    run.X0 = low;
    run.X3 = high;
    run.X1 = probe(run.X0, run.X3, kLowerFraction);
    run.X2 = probe(run.X0, run.X3, kUpperFraction);
    run.Y1 = objective(run, run.X1);
    run.Y2 = objective(run, run.X2);
    do {
        if (run.Y1 > run.Y2) {
            run.X3 = run.X2;
            run.X2 = run.X1;
            run.Y2 = run.Y1;
            run.X1 = probe(run.X0, run.X3, kLowerFraction);
            run.Y1 = objective(run, run.X1);
        } else {
            // Ties move the bracket upward.
            run.X0 = run.X1;
            run.X1 = run.X2;
            run.Y1 = run.Y2;
            run.X2 = probe(run.X0, run.X3, kUpperFraction);
            run.Y2 = objective(run, run.X2);
        }
    } while (!(WidthOf(range, run.X0, run.X3) < run.Accuracy));
}

double ReportedFactor(const TFitRun& run)
{
    return (run.X2 + run.X1) / 2;
}

std::string ResultText(double factor, char decimalSeparator)
{
    return ResultText(factor, SearchRange{}, decimalSeparator);
}

std::string ResultText(double factor, const SearchRange& range, char decimalSeparator)
{
    return "Tortuosity = " + FactorText(range, factor, decimalSeparator);
}

namespace {

void Reached(const FitSinks& sinks, FitStep step, const TFitRun& run)
{
    if (sinks.onStep) {
        sinks.onStep(step, run);
    }
}

} // namespace

TFitRun PrepareFit(const FitSources& sources, const NumberFormat& format, const FitSinks& sinks)
{
    TFitRun run = StartRun(sources, sinks.plotHook);
    LoadMeasured(run, sources, sources.fileName(), format.decimalSeparator);
    Reached(sinks, FitStep::Loaded, run);
    SetUpModel(run, sources);
    Reached(sinks, FitStep::ModelReady, run);
    return run;
}

FitOutcome FinishFit(TFitRun run, const FitSources& sources, const NumberFormat& format,
                     const FitSinks& sinks)
{
    Reached(sinks, FitStep::Searched, run);
    std::vector<std::string> notes = FitNotes(run, RmsMisfit(run));
    sinks.showResult(ResultText(ReportedFactor(run), run.Range, format.decimalSeparator));
    if (sinks.showNotes) {
        sinks.showNotes(notes);
    }

    // The name is taken from the file name again: the window's box may have changed.
    const std::span<const double> cells(run.C.data() + 1, static_cast<std::size_t>(run.N));
    const std::string name =
        sinks.fittedName.empty() ? FittedProfileName(sources.fileName()) : sinks.fittedName;
    sinks.files.write(sinks.folder / PathFromUtf8(name),
                      FittedProfileText(cells, run.DX, format.decimalSeparator,
                                        FittedUnitsOf(run, sources.measured)));
    return {std::move(run), std::move(notes)};
}

FitOutcome RunFit(const FitSources& sources, const NumberFormat& format, const FitSinks& sinks)
{
    TFitRun run = PrepareFit(sources, format, sinks);
    GoldenSectionSearch(run);
    return FinishFit(std::move(run), sources, format, sinks);
}

} // namespace tavrel
