#include "level_benchmarks.h"

#include "bench_cases.h"
#include "fit_details.h"
#include "fit_inputs.h"
#include "fit_quality.h"
#include "fit_run.h"
#include "measured_loading.h"
#include "memory_files.h"
#include "shared_fit.h"

#include "exact_profile.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kSeriesSize = 100;

std::vector<FitInputs> SeriesInputs()
{
    std::vector<FitInputs> series;
    for (int k = 0; k < kSeriesSize; ++k) {
        FitInputs inputs = InputsWith({});
        inputs.file = "specimen-" + std::to_string(k) + ".txt";
        inputs.hours = 24.0 + 216.0 * k / (kSeriesSize - 1);
        inputs.temperature = 10.0 + (k % 5) * 5.0;
        series.push_back(inputs);
    }
    return series;
}

std::vector<TFitRun> SeriesRuns(FileReader& files)
{
    std::vector<TFitRun> runs;
    for (const FitInputs& inputs : SeriesInputs()) {
        const FitSources sources = SourcesOf(inputs, files);
        TFitRun run = StartRun(sources);
        LoadMeasured(run, sources, inputs.file, '.');
        SetUpModel(run, sources);
        runs.push_back(std::move(run));
    }
    return runs;
}

// cppcheck-suppress constParameter
void TimeSeparate(benchmark::State& state, const std::vector<TFitRun>& prepared)
{
    for (auto _ : state) {
        for (TFitRun run : prepared) {
            GoldenSectionSearch(run);
            benchmark::DoNotOptimize(AssessFit(run));
        }
    }
}

// cppcheck-suppress constParameter
void TimeShared(benchmark::State& state, const std::vector<TFitRun>& prepared,
                const std::vector<std::string>& names)
{
    for (auto _ : state) {
        std::vector<TFitRun> runs = prepared;
        benchmark::DoNotOptimize(FitSharedFactor(runs, names));
    }
}

} // namespace

void RegisterSeriesBenchmarks()
{
    std::map<std::string, std::string> contents;
    std::vector<std::string> names;
    for (const FitInputs& inputs : SeriesInputs()) {
        contents.emplace(inputs.file,
                         testing::FullPrecisionLines(testing::ExactSlices(20, inputs, 0.4)));
        names.push_back(inputs.file);
    }
    static MemoryFiles files(contents);
    static const std::vector<TFitRun> prepared = SeriesRuns(files);
    benchmark::RegisterBenchmark("Series/100/separate", [](benchmark::State& state) {
        TimeSeparate(state, prepared);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Series/100/shared", [names](benchmark::State& state) {
        TimeShared(state, prepared, names);
    })->Unit(benchmark::kMillisecond);
}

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
