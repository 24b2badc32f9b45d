#include "bench_cases.h"

#include "disk_files.h"
#include "fit_inputs.h"
#include "objective.h"

namespace tavrel::bench {

namespace {

constexpr int kWorstCaseValues = 49;
constexpr double kWorstCaseFactor = 1.1;

// The grid and coefficient of the worst case, with the model's profile at 1.1 left in C.
TFitRun WorstCaseModelAtUpperFactor()
{
    const FitSources sources = SourcesOf(
        {.hours = kMaxElapsedHours, .temperature = kMaxTemperature}, tavrel::testing::DiskFiles());
    TFitRun run = StartRun(sources);
    run.N = 2 * kWorstCaseValues;
    SetUpModel(run, sources);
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
    const FitSources sources = SourcesOf({.file = profilePath}, tavrel::testing::DiskFiles());
    TFitRun run = StartRun(sources);
    LoadMeasuredProfile(run, tavrel::testing::DiskFiles(), profilePath, '.');
    SetUpModel(run, sources);
    return run;
}

TFitRun ContinuousRun(const std::string& profilePath, double hours, double sliceLengthCm)
{
    const FitSources sources =
        SourcesOf({.file = profilePath,
                   .hours = hours,
                   .model = {.kind = ModelKind::Continuous,
                             .sliceLengthCm = sliceLengthCm,
                             .temperatureLaw = DefaultTemperatureLaw(ModelKind::Continuous)}},
                  tavrel::testing::DiskFiles());
    TFitRun run = StartRun(sources);
    LoadMeasuredProfile(run, tavrel::testing::DiskFiles(), profilePath, '.');
    SetUpModel(run, sources);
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
