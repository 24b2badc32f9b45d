// One fit run: from a measured profile file to the tortuosity factor, the result text and
// the fitted profile file. The front ends supply the inputs as sources, read at fixed
// moments of the run, and sinks for what the run produces; the run owns all its state, so
// runs may nest (a run started from inside another's plot hook).
#pragma once

#include "file_reader.h"
#include "file_writer.h"
#include "fit_state.h"
#include "number_text.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tavrel {

// The steps after which a run's state has grown, for front ends that report how far a run
// got before an error ended it.
enum class FitStep {
    Loaded,     // CM and N hold the measured file
    ModelReady, // TEnd, the grid and D0 are set
    Searched,   // the bracket and probes are final
};

// Where a run puts what it produces.
struct FitSinks {
    std::function<void(const std::string&)> showResult = {}; // "Tortuosity = 0.500"
    // Right after the result: the notes on what to doubt in it (none: an empty list). Optional.
    std::function<void(const std::vector<std::string>&)> showNotes = {};
    PlotHook plotHook = {};                                   // after every evaluation of F
    FileWriter& files;                                        // writes the fitted profile file
    std::filesystem::path folder = {};                        // of the fitted file; "": current
    std::function<void(FitStep, const TFitRun&)> onStep = {}; // optional
    // The fitted file's name in `folder`; empty: FittedProfileName of the measured file.
    std::string fittedName = {};
};

// What a whole run hands back: its final state, for front ends that report more than the
// result text, and the notes it showed.
struct FitOutcome {
    TFitRun run;
    std::vector<std::string> notes;
};

// Carries out one run: reads the measured file, searches the factor by golden-section
// search on F, weighs the fit for the notes, hands the result text and the notes to the
// sinks, then writes the fitted profile file. Every failure is a FitError with its message.
FitOutcome RunFit(const FitSources& sources, const NumberFormat& format, const FitSinks& sinks);

// The two halves of RunFit around its search, for a front end that searches several runs
// at once (a factor shared by a series). PrepareFit reads the file and sets up the model;
// FinishFit, for a run whose probes are final, shows the result and the notes and writes the
// fitted profile file. Each tells `onStep` as RunFit does.
[[nodiscard]] TFitRun PrepareFit(const FitSources& sources, const NumberFormat& format,
                                 const FitSinks& sinks);
FitOutcome FinishFit(TFitRun run, const FitSources& sources, const NumberFormat& format,
                     const FitSinks& sinks);

// The steps of a run, for front ends and tests that need them one by one.

// Reads the measured file into CM[1..n] and sets N = 2n; refuses more than 49 values.
void LoadMeasuredProfile(TFitRun& run, FileReader& files, const std::string& fileNameText,
                         char decimalSeparator);

// Reads the elapsed time, lays out the grid, picks the solute's coefficient (or the one the
// model choice gives) and carries it to the temperature by the model choice's law, reading
// each source once in that order; takes the search range.
void SetUpModel(TFitRun& run, const FitSources& sources);

// Golden-section search for the factor in the run's range to within its accuracy: on the
// default range [0.1, 1.1] to within 0.001 in 17 evaluations of F. A run that fits levels
// or weighs its values is searched on its projected misfit instead (SearchWithLevels).
void GoldenSectionSearch(TFitRun& run);

// The same search with F running the given time loop.
void GoldenSectionSearch(TFitRun& run, Sweep sweep);

// What a search maximises at a trial factor: minus a misfit, as F is.
using Objective = std::function<double(TFitRun&, double)>;

// The search on any objective; Y1 and Y2 hold its values at the final probes.
void GoldenSectionSearch(TFitRun& run, const Objective& objective);

// The same search started from the bracket [low, high] within the run's range (on the
// range's scale), for an objective known to have its minimum there.
void GoldenSectionSearch(TFitRun& run, const Objective& objective, double low, double high);

// The factor the run reports: the midpoint of the final probes.
[[nodiscard]] double ReportedFactor(const TFitRun& run);

// "Tortuosity = " and the factor with three decimals.
[[nodiscard]] std::string ResultText(double factor, char decimalSeparator);

// The same for a search on `range`: three significant digits on a logarithmic scale.
[[nodiscard]] std::string ResultText(double factor, const SearchRange& range,
                                     char decimalSeparator);

} // namespace tavrel
