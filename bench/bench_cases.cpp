#include "bench_cases.h"

#include "objective.h"

namespace tavrel::bench {

namespace {

constexpr int kWorstCaseValues = 49;
constexpr double kWorstCaseFactor = 1.1;

FitSources FixedSources(const std::string& fileName, double hours, double celsius)
{
    return {.fileName = [fileName] { return fileName; },
            .elapsedHours = [hours] { return hours; },
            .temperature = [celsius] { return celsius; },
            .soluteIndex = [] { return static_cast<int>(Solute::NaCl); },
            .descending = [] { return false; }};
}

// The grid and coefficient of the worst case, with the model's profile at 1.1 left in C.
TFitRun WorstCaseModelAtUpperFactor()
{
    TFitRun run;
    run.N = 2 * kWorstCaseValues;
    SetUpModel(run, FixedSources("", kMaxElapsedHours, kMaxTemperature));
    run.Descending = [] { return false; };
    F(run, kWorstCaseFactor, SimulateInPlaceReference);
    return run;
}

// A slice's simulated value as the profile file holds it: three decimals.
std::string SliceText(const TFitRun& run, int slice)
{
    return FormatNumber((run.C[2 * slice - 1] + run.C[2 * slice]) * 0.5, Mask::ThreeDecimals, '.');
}

} // namespace

TFitRun WorkedExampleRun(const std::string& profilePath)
{
    TFitRun run;
    LoadMeasuredProfile(run, profilePath, '.');
    SetUpModel(run, FixedSources(profilePath, 100.0, 25.0));
    run.Descending = [] { return false; };
    return run;
}

TFitRun WorstCaseRun()
{
    TFitRun run = WorstCaseModelAtUpperFactor();
    for (int slice = 1; slice <= kWorstCaseValues; ++slice) {
        run.CM[slice] = ReadNumber(SliceText(run, slice), '.').value;
    }
    return run;
}

std::string WorstCaseProfileText()
{
    const TFitRun run = WorstCaseModelAtUpperFactor();
    std::string text;
    for (int slice = 1; slice <= kWorstCaseValues; ++slice) {
        text += SliceText(run, slice) + '\n';
    }
    return text;
}

long long CellUpdatesPerEvaluation(const TFitRun& run, double D)
{
    // The step lengths follow from the time alone, as in F.
    double DT = run.DX2 * 0.25 / 2 / D;
    double T = 0;
    long long steps = 0;
    do {
        if (!(run.TEnd > DT + T)) {
            DT = run.TEnd - T;
        }
        T = DT + T;
        ++steps;
    } while (T < run.TEnd);
    return steps * run.N;
}

} // namespace tavrel::bench
