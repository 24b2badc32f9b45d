// One fit run: from a measured profile file to the tortuosity factor, the result text and
// the fitted profile file. The front ends supply the inputs as sources, read at fixed
// moments of the run, and sinks for what the run produces; the run owns all its state, so
// runs may nest (a run started from inside another's plot hook).
#pragma once

#include "number_text.h"

#include <array>
#include <functional>
#include <string>

namespace tavrel {

// The cell arrays hold indices 0..100; the model needs cells 0..N+1 with N even, so a run
// takes at most 49 measured values.
inline constexpr int kCellArraySize = 101;
inline constexpr int kMaxMeasuredValues = 49;

// The inputs the front ends allow; the run refuses anything else.
inline constexpr double kMaxElapsedHours = 1000.0;
inline constexpr double kMaxTemperature = 100.0;

// Free-solution diffusion coefficients at 25 °C, in squared slices per hour, by solute.
enum class Solute { NaCl = 0, CaCl2 = 1 };

struct TFitRun;
using PlotHook = std::function<void(const TFitRun&)>;

// A time loop of the diffusion model (SimulateInPlace, or its reference form).
using Sweep = void (*)(TFitRun&);

// Where a run reads its five inputs, each at the moment the run needs it.
struct FitSources {
    std::function<std::string()> fileName; // when the file is read and when it is written
    std::function<double()> elapsedHours;  // once, before the coefficient
    std::function<double()> temperature;   // once, for the temperature correction
    std::function<int()> soluteIndex;      // once: 0 NaCl, 1 CaCl2
    std::function<bool()> descending;      // at the start of every evaluation of F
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
    double Accuracy = 0.0; // bracket width at which the search stops

    std::array<double, kCellArraySize> C{};  // model cell concentrations
    std::array<double, kCellArraySize> CM{}; // measured values, CM[1]..CM[n]

    int N = 0;         // number of model cells: twice the number of measured values
    double L = 0.0;    // specimen length in slices
    double DX = 0.0;   // cell width in slices
    double DX2 = 0.0;  // DX squared
    double D0 = 0.0;   // free-solution coefficient at the run's temperature, slices²/h
    double D = 0.0;    // effective coefficient of the current evaluation: factor × D0
    double DT = 0.0;   // time step of the current evaluation, hours
    double T = 0.0;    // model time of the current evaluation, hours
    double TEnd = 0.0; // elapsed time, hours

    PlotHook OnDrawGraph;             // called after each simulation, if set
    std::function<bool()> Descending; // the direction source, read by every evaluation
};

// Carries out one run: reads the measured file, searches the factor by golden-section
// search on F, hands "Tortuosity = 0.500" to `showResult`, then writes the fitted profile
// file into the current directory. Every failure is a FitError with its message. The run's
// final state is handed back for front ends that report more than the result text.
TFitRun RunFit(const FitSources& sources, const NumberFormat& format, const PlotHook& plotHook,
               const std::function<void(const std::string&)>& showResult);

// The steps of a run, for front ends and tests that need them one by one.

// Reads the measured file into CM[1..n] and sets N = 2n; refuses more than 49 values.
void LoadMeasuredProfile(TFitRun& run, const std::string& fileNameText, char decimalSeparator);

// Reads the elapsed time, lays out the grid, picks the solute's coefficient and corrects it
// for the temperature, reading each source once in that order.
void SetUpModel(TFitRun& run, const FitSources& sources);

// Golden-section search for the factor in [0.1, 1.1] to within 0.001: 17 evaluations of F.
void GoldenSectionSearch(TFitRun& run);

// The same search with F running the given time loop.
void GoldenSectionSearch(TFitRun& run, Sweep sweep);

// The factor the run reports: the midpoint of the final probes.
[[nodiscard]] double ReportedFactor(const TFitRun& run);

// "Tortuosity = " and the factor with three decimals.
[[nodiscard]] std::string ResultText(double factor, char decimalSeparator);

// Writes the cells of the last evaluation to the fitted file named after `fileNameText`,
// in `directory` when one is given, else in the current directory.
void WriteFittedProfile(const std::string& fileNameText, const TFitRun& run, char decimalSeparator,
                        const std::string& directory = {});

} // namespace tavrel
