#include "continuous_benchmarks.h"

#include "continuous_model.h"
#include "fit_run.h"
#include "objective.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tavrel::bench {

namespace {

constexpr double kUpperFactor = 1.1;

// What a run with the continuous model adds to the cell model's set-up: the model of its grid.
TFitRun WithExactModel(TFitRun run)
{
    run.Exact = std::make_shared<const ContinuousModel>(run.N, run.DX);
    return run;
}

} // namespace

// The whole search, the set-up of the run's exact model included. (The range-for over the
// State starts and stops its timer, which cppcheck does not see.)
// cppcheck-suppress constParameter
void TimeContinuousSearch(benchmark::State& state, const TFitRun& run)
{
    for (auto _ : state) {
        TFitRun fit = WithExactModel(run);
        GoldenSectionSearch(fit);
        benchmark::DoNotOptimize(fit.X1);
    }
}

void RegisterContinuousBenchmarks(const std::string& caseName, const TFitRun& run)
{
    benchmark::RegisterBenchmark(("F/" + caseName + "/continuous").c_str(),
                                 [exact = WithExactModel(run)](benchmark::State& state) mutable {
                                     for (auto _ : state) {
                                         benchmark::DoNotOptimize(F(exact, kUpperFactor));
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(
        ("Fit/" + caseName + "/continuous").c_str(),
        [run](benchmark::State& state) { TimeContinuousSearch(state, run); })
        ->Unit(benchmark::kMicrosecond);
}

} // namespace tavrel::bench
