#include "notes_benchmarks.h"

#include "fit_notes.h"
#include "fit_quality.h"
#include "fit_run.h"

#include <benchmark/benchmark.h>

namespace tavrel::bench {

namespace {

// Each iteration searches a fresh copy of the start, as a run would.
// cppcheck-suppress constParameter
void TimeSearch(benchmark::State& state, const TFitRun& start)
{
    for (auto _ : state) {
        TFitRun run = start;
        GoldenSectionSearch(run);
        benchmark::DoNotOptimize(run.X1);
    }
}

// cppcheck-suppress constParameter
void TimeSearchAndNotes(benchmark::State& state, const TFitRun& start)
{
    for (auto _ : state) {
        TFitRun run = start;
        GoldenSectionSearch(run);
        benchmark::DoNotOptimize(FitNotes(run, RmsMisfit(run)));
    }
}

// cppcheck-suppress constParameter
void TimeNotes(benchmark::State& state, const TFitRun& finished)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitNotes(finished, RmsMisfit(finished)));
    }
}

} // namespace

void RegisterNotesBenchmarks(const std::string& caseName, const TFitRun& run)
{
    TFitRun finished = run;
    GoldenSectionSearch(finished);
    const std::string stem = "Notes/" + caseName;
    benchmark::RegisterBenchmark((stem + "/fit").c_str(), [run](benchmark::State& state) {
        TimeSearch(state, run);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((stem + "/fit-and-notes").c_str(), [run](benchmark::State& state) {
        TimeSearchAndNotes(state, run);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((stem + "/notes").c_str(), [finished](benchmark::State& state) {
        TimeNotes(state, finished);
    })->Unit(benchmark::kMicrosecond);
}

} // namespace tavrel::bench
