#include "level_benchmarks.h"

#include "bench_cases.h"
#include "fit_details.h"
#include "fit_inputs.h"
#include "fit_quality.h"
#include "fit_run.h"
#include "measured_loading.h"
#include "memory_files.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavrel::bench {

namespace {

FitInputs InputsWith(const MeasuredForm& measured)
{
    FitInputs inputs;
    inputs.file = "profile.txt";
    inputs.model.kind = ModelKind::Continuous;
    inputs.model.temperatureLaw = TemperatureLaw::Viscosity;
    inputs.measured = measured;
    return inputs;
}

TFitRun Fitted(const FitSources& sources)
{
    TFitRun run = StartRun(sources);
    LoadMeasured(run, sources, "profile.txt", '.');
    SetUpModel(run, sources);
    GoldenSectionSearch(run);
    return run;
}

// The range-for over the State starts and stops its timer, which cppcheck does not see.
// cppcheck-suppress constParameter
void TimeFit(benchmark::State& state, const MeasuredForm& measured, FileReader& files)
{
    const FitSources sources = SourcesOf(InputsWith(measured), files);
    for (auto _ : state) {
        const TFitRun run = Fitted(sources);
        benchmark::DoNotOptimize(AssessFit(run));
    }
}

// cppcheck-suppress constParameter
void TimeDetails(benchmark::State& state, FileReader& files)
{
    MeasuredForm measured;
    measured.fitted = {.high = true, .low = true};
    const TFitRun run = Fitted(SourcesOf(InputsWith(measured), files));
    const FitQuality quality = AssessFit(run);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AssessDetails(run, quality));
    }
}

} // namespace

void RegisterLevelBenchmarks()
{
    static MemoryFiles files({{"profile.txt", WorstCaseProfileText()}});
    MeasuredForm levels;
    levels.fitted = {.high = true, .low = true};
    MeasuredForm weighted;
    weighted.uncertainty = 0.005;
    for (const auto& form :
         {std::pair{"plain", MeasuredForm{}}, {"levels", levels}, {"weighted", weighted}}) {
        const MeasuredForm measured = form.second;
        benchmark::RegisterBenchmark(
            (std::string("Levels/WorstCase/") + form.first).c_str(),
            [measured](benchmark::State& state) { TimeFit(state, measured, files); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Levels/WorstCase/details", [](benchmark::State& state) {
        TimeDetails(state, files);
    })->Unit(benchmark::kMillisecond);
}

} // namespace tavrel::bench
