// What a reader should know before trusting a factor: short notes on data the model cannot
// fit (wrong scale, wrong direction, a single value), on data that hold no answer (evened
// out, or still the initial step), on a model too coarse at the factor found, on a misfit
// too large for the model, and on a factor pinned to the search range.
#pragma once

#include "fit_quality.h"
#include "fit_state.h"

#include <limits>
#include <span>
#include <string>
#include <vector>

namespace tavrel {

// The cell model is coarse below this many time steps: the diffusion length is then under
// half a slice and the in-place sweep's error is of the order of the profile itself.
inline constexpr int kFewestFineTimeSteps = 8;

// Measured values further than this outside the 0-to-1 scale are not concentrations.
inline constexpr double kScaleTolerance = 0.1;

// An RMS misfit above this means the model's profile does not follow the data.
inline constexpr double kLargestFittingMisfit = 0.1;

// What the notes are drawn from, all taken from a finished run.
struct FitFacts {
    std::span<const double> measured;    // the n measured values, in file order
    std::span<const double> fittedCells; // the N model cells the fitted file holds
    // Uneven slices: the fitted average over each slice, and the step's (the share of each
    // slice that started at 1, ascending); empty: pairs of cells, and the step in the middle.
    std::span<const double> fittedSlices = {};
    std::span<const double> initialSlices = {};
    // The share of the specimen that started at 1: the level it evens out to.
    double evenedOutLevel = 0.5;
    ModelKind model = ModelKind::Cell;
    int timeSteps = 0; // the cell model's time steps at the reported factor (cell model only)
    double rmsMisfit = 0.0;
    RangeEnd rangeEnd = RangeEnd::None;
    SearchRange range = {};
    bool defaultSliceLength = true;
    // The unit of the measured values' last digit, whose rounding counts as scatter
    // (ScatterVariance); 0: the values are exact.
    double measuredUnit = 0.0;
};

// A profile whose correlation with the model's is below this runs clearly the other way;
// near zero the data are too flat or too scattered to say.
inline constexpr double kAgainstTheModel = -0.5;

// Pearson's correlation of the measured values with the fitted slice averages; 0 when
// either is flat. The fitted profile keeps the direction of the initial step at every time,
// so the sign says whether the data rise the way the model does.
[[nodiscard]] double CorrelationWithTheModel(std::span<const double> measured,
                                             std::span<const double> fitted);

// The notes that apply, one short sentence each, in this order: scale, direction, single
// value, evened out, initial step, coarse model, large misfit, range end (which the evened-out
// or initial-step note replaces at its end). Empty when the fit gives no reason for doubt.
[[nodiscard]] std::vector<std::string> FitNotes(const FitFacts& facts);

// The notes on a finished run, whose RMS misfit at the reported factor is `rmsMisfit`.
[[nodiscard]] std::vector<std::string> FitNotes(const TFitRun& run, double rmsMisfit);

// The note for a factor at an end of `range`, naming the likely causes (the slice length
// only while it is the default); empty for RangeEnd::None.
[[nodiscard]] std::string RangeEndNote(RangeEnd end, const SearchRange& range = {},
                                       bool defaultSliceLength = true);

// Time steps of positive length the cell model takes to reach `elapsedHours` with the
// coefficient D on cells of squared width DX2, by the same step rule as its time loop,
// counted up to `countUpTo` (the answer then), so that a long run is not stepped through.
[[nodiscard]] int CellModelTimeSteps(double elapsedHours, double D, double DX2,
                                     int countUpTo = std::numeric_limits<int>::max());

} // namespace tavrel
