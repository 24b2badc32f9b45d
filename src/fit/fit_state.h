// The state of one fit run, where it reads its inputs, and the limits of both: the shared
// vocabulary of the run, the objective, the quality assessment and the front ends.
#pragma once

#include "concentration_levels.h"
#include "enum_names.h"
#include "measured_form.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The cell arrays hold indices 0..100; the model needs cells 0..N+1 with N even, so a run
// takes at most 49 measured values.
inline constexpr int kCellArraySize = 101;
inline constexpr int kMaxMeasuredValues = 49;

// The inputs the front ends allow; the run refuses anything else. The window's time box
// ends at kMaxElapsedHours; the run itself, and the command line, take experiments of weeks
// and months on dense materials, up to kLongestElapsedHours.
inline constexpr double kMinElapsedHours = 0.0;
inline constexpr double kMaxElapsedHours = 1000.0;
inline constexpr double kLongestElapsedHours = 100000.0;
inline constexpr double kMinTemperature = 0.0;
inline constexpr double kMaxTemperature = 100.0;

// The search range of the factor and the bracket width at which the search stops.
inline constexpr double kLowestFactor = 0.1;
inline constexpr double kHighestFactor = 1.1;
inline constexpr double kAccuracy = 0.001;

// The widest search range a run may be given: dense cement pastes and stone have factors of
// 0.001 to 0.1, open or damaged materials reach past 1.
inline constexpr double kSmallestFactor = 0.0001;
inline constexpr double kLargestFactor = 10.0;

// The factors a search looks among. The default range is searched on a linear scale to an
// absolute width of kAccuracy. A range wider than it (more than a factor of eleven), or one
// reaching below it, is searched on ln X to a relative width of kAccuracy: an absolute 0.001
// would be as wide as the factors themselves at the low end of such a range.
struct SearchRange {
    double low = kLowestFactor;
    double high = kHighestFactor;

    [[nodiscard]] bool Logarithmic() const
    {
        return low < kLowestFactor || high / low > kHighestFactor / kLowestFactor;
    }
};

// The solutes whose free-solution coefficients the run knows, numbered by their place in
// kSoluteNames.
enum class Solute { NaCl = 0, CaCl2 = 1 };

// Their names, in the order of the enum: the window's list and the command line's words.
inline constexpr std::array<std::string_view, 2> kSoluteNames = {"NaCl", "CaCl2"};

[[nodiscard]] constexpr std::string_view SoluteName(Solute solute)
{
    return kSoluteNames.at(static_cast<std::size_t>(solute));
}

[[nodiscard]] constexpr std::optional<Solute> SoluteNamed(std::string_view name)
{
    return EnumeratorNamed<Solute>(kSoluteNames, name);
}

// The inputs a run takes unless told otherwise: those the window shows at start, which the
// command line takes over as its defaults.
inline constexpr double kDefaultElapsedHours = 100.0;
inline constexpr double kDefaultTemperature = 25.0;
inline constexpr Solute kDefaultSolute = Solute::NaCl;

// How F turns a trial factor into a profile: the explicit cell scheme swept in place (the
// window's model, and what existing results are defined by), or the diffusion equation
// solved exactly.
enum class ModelKind { Cell, Continuous };

// Their names on the command line and in reports, in the order of the enum.
inline constexpr std::array<std::string_view, 2> kModelNames = {"cell", "continuous"};

[[nodiscard]] constexpr std::string_view ModelName(ModelKind kind)
{
    return kModelNames.at(static_cast<std::size_t>(kind));
}

[[nodiscard]] constexpr std::optional<ModelKind> ModelNamed(std::string_view name)
{
    return EnumeratorNamed<ModelKind>(kModelNames, name);
}

// The coefficients are in squared slices per hour for slices 1 cm long; a run with other
// slices divides them by the square of the slice length in cm.
inline constexpr double kDefaultSliceLengthCm = 1.0;
inline constexpr double kMinSliceLengthCm = 0.01;
inline constexpr double kMaxSliceLengthCm = 100.0;

// How the free-solution coefficient at 25 °C is carried to the run's temperature: in
// proportion to the absolute temperature (the window's rule, which its results are defined
// by), or by Stokes-Einstein, T / η(T), with the viscosity of liquid water.
enum class TemperatureLaw { Linear, Viscosity };

// Their names on the command line and in reports, in the order of the enum.
inline constexpr std::array<std::string_view, 2> kTemperatureLawNames = {"linear", "viscosity"};

[[nodiscard]] constexpr std::string_view TemperatureLawName(TemperatureLaw law)
{
    return kTemperatureLawNames.at(static_cast<std::size_t>(law));
}

[[nodiscard]] constexpr std::optional<TemperatureLaw> TemperatureLawNamed(std::string_view name)
{
    return EnumeratorNamed<TemperatureLaw>(kTemperatureLawNames, name);
}

// The law a model takes unless told otherwise: the cell model keeps the rule its results
// were established with, the exact solution gets the physically better one.
[[nodiscard]] constexpr TemperatureLaw DefaultTemperatureLaw(ModelKind kind)
{
    return kind == ModelKind::Continuous ? TemperatureLaw::Viscosity : TemperatureLaw::Linear;
}

// A free-solution coefficient at 25 °C given in m²/s instead of a salt's: the bounds keep
// it among those of real solutes in water, from large molecules to the proton.
inline constexpr double kMinGivenCoefficient = 1e-12;
inline constexpr double kMaxGivenCoefficient = 1e-7;

// What the run fits with, fixed before it starts.
struct ModelChoice {
    ModelKind kind = ModelKind::Cell;
    double sliceLengthCm = kDefaultSliceLengthCm;
    TemperatureLaw temperatureLaw = TemperatureLaw::Linear;
    // The free-solution coefficient at 25 °C in m²/s, when given instead of the solute's:
    // that of a salt the window does not offer, or one given as a number.
    std::optional<double> givenCoefficient = std::nullopt;
    SearchRange range = {};
};

class ContinuousModel;
class FileReader;
struct SliceLayout;
struct UnevenSlices;

struct TFitRun;
using PlotHook = std::function<void(const TFitRun&)>;

// A time loop of the diffusion model (SimulateInPlace, or its reference form).
using Sweep = void (*)(TFitRun&);

// Where a run reads its five inputs, each at the moment the run needs it, and the file the
// first of them names.
struct FitSources {
    std::function<std::string()> fileName;         // when the file is read and when it is written
    std::function<double()> elapsedHours;          // once, before the coefficient
    std::function<double()> temperature;           // once, for the temperature correction
    std::function<std::optional<Solute>()> solute; // once; nothing when none is chosen
    std::function<bool()> descending;              // at the start of every evaluation of F
    ModelChoice model = {};                        // fixed for the run
    FileReader& files;                             // reads the measured file
    MeasuredForm measured = {};                    // how to read and understand it
    WorkbookDecoder workbooks = {};                // none: workbooks are refused
};

// The state of one run. Cells 1..N are the specimen, two per measured slice; C[0] and
// C[N+1] are ghost cells mirroring the ends, which closes the specimen.
struct TFitRun {
    double X0 = 0.0;       // lower end of the search bracket
    double X1 = 0.0;       // lower probe
    double X2 = 0.0;       // upper probe
    double X3 = 0.0;       // upper end of the search bracket
    double Y1 = 0.0;       // F at X1
    double Y2 = 0.0;       // F at X2
    double Accuracy = 0.0; // bracket width at which the search stops (relative on a log scale)
    SearchRange Range;     // the factors searched

    std::array<double, kCellArraySize> C{};  // model cell concentrations
    std::array<double, kCellArraySize> CM{}; // measured values, CM[1]..CM[n]
    double MeasuredUnit = 0.0; // the unit of the measured values' finest last digit; 0: exact

    int N = 0;         // number of model cells: twice the number of measured values
    double L = 0.0;    // specimen length in slices
    double DX = 0.0;   // cell width in slices
    double DX2 = 0.0;  // DX squared
    double D0 = 0.0;   // free-solution coefficient at the run's temperature, slices²/h
    double D = 0.0;    // effective coefficient of the current evaluation: factor × D0
    double DT = 0.0;   // time step of the current evaluation, hours
    double T = 0.0;    // model time of the current evaluation, hours
    double TEnd = 0.0; // elapsed time, hours
    double SliceLengthCm = kDefaultSliceLengthCm; // what one measured slice is long

    PlotHook OnDrawGraph;             // called after each simulation, if set
    std::function<bool()> Descending; // the direction source, read by every evaluation

    // The diffusion equation's solution on this grid, set up once per run; empty when the
    // run uses the cell model.
    std::shared_ptr<const ContinuousModel> Exact;

    // A table's slices with their depths (none: equal slices of SliceLengthCm), and, where
    // they are not equal slices that touch, the exact model over each one's own interval,
    // which then takes the place of Exact.
    std::shared_ptr<const SliceLayout> Layout;
    std::shared_ptr<const UnevenSlices> Uneven;
    // The data's own unit: CM holds the values mapped to the model's 0-to-1 scale.
    ConcentrationLevels Levels;
    // The levels the search determines with the factor; once it has, Levels holds them.
    LevelFreedom FreeLevels;
    // The standard uncertainty of each measured value on the model's scale, in file order;
    // empty: the values are weighed equally and their scatter is estimated from the fit.
    std::vector<double> Uncertainty;
    // For a table: the row each measured value was read from, in file order, so that a front
    // end can name a value by its row (to leave it out, say). Empty for a plain file.
    std::vector<std::size_t> MeasuredRows;
    // For a table: where its values were read, to show beside the result. None: a plain file.
    std::optional<TableOrigin> MeasuredTable;
};

// A new run that reads its direction from `sources` and draws through `plotHook`: the only
// way the front ends get a run, so that no run fits with a forgotten direction.
[[nodiscard]] inline TFitRun StartRun(const FitSources& sources, PlotHook plotHook = {})
{
    TFitRun run;
    run.Descending = sources.descending;
    run.OnDrawGraph = std::move(plotHook);
    return run;
}

} // namespace tavrel
