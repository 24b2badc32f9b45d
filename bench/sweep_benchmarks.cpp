#include "sweep_benchmarks.h"

#include "bench_cases.h"
#include "objective.h"

#include <benchmark/benchmark.h>

#include <array>
#include <utility>

namespace tavrel::bench {

namespace {

constexpr double kUpperFactor = 1.1;

// Reported as nanoseconds per cell update: the counter's rate, inverted, per 1e-9 updates.
benchmark::Counter NsPerCellUpdate(long long updatesPerIteration)
{
    return benchmark::Counter(static_cast<double>(updatesPerIteration) * 1e-9,
                              benchmark::Counter::kIsIterationInvariantRate |
                                  benchmark::Counter::kInvert);
}

void TimeEvaluation(benchmark::State& state, TFitRun run, Sweep sweep)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(F(run, kUpperFactor, sweep));
    }
    state.counters["ns/cell"] = NsPerCellUpdate(CellUpdatesPerEvaluation(run, run.D));
}

void TimeSearch(benchmark::State& state, const TFitRun& start, Sweep sweep)
{
    long long updates = 0;
    TFitRun counted = start;
    counted.OnDrawGraph = [&updates](const TFitRun& run) {
        updates += CellUpdatesPerEvaluation(run, run.D);
    };
    GoldenSectionSearch(counted, sweep);

    for (auto _ : state) {
        TFitRun run = start;
        GoldenSectionSearch(run, sweep);
        benchmark::DoNotOptimize(run.X1);
    }
    state.counters["ns/cell"] = NsPerCellUpdate(updates);
    state.counters["cells/fit"] = static_cast<double>(updates);
}

// The cell update of the reference loop, reading the previous time level from one array and
// writing the next into another: the cells of a step no longer wait for one another, so this
// is what the update costs when only the arithmetic counts. With `TimesFour` it multiplies
// by 4 where the reference divides by DX2, as the fast loop does.
template <bool TimesFour> void TimeFloor(benchmark::State& state, const TFitRun& run)
{
    const int N = run.N;
    const double D = kUpperFactor * run.D0;
    const double DT = run.DX2 * 0.25 / 2 / D;
    const long long updates = CellUpdatesPerEvaluation(run, D);
    const long long steps = updates / N;

    std::array<double, kCellArraySize> first{};
    std::array<double, kCellArraySize> second{};
    for (auto _ : state) {
        double* from = first.data();
        double* to = second.data();
        for (int i = 1; i <= N; ++i) {
            from[i] = i <= N / 2 ? 0.0 : 1.0;
        }
        for (long long step = 0; step < steps; ++step) {
            from[0] = from[1];
            from[N + 1] = from[N];
            for (int i = 1; i <= N; ++i) {
                const double bracket = from[i + 1] - 2 * from[i] + from[i - 1];
                if constexpr (TimesFour) {
                    to[i] = from[i] + bracket * D * 4.0 * DT;
                } else {
                    to[i] = from[i] + bracket * D / run.DX2 * DT;
                }
            }
            std::swap(from, to);
        }
        benchmark::DoNotOptimize(from);
        benchmark::ClobberMemory();
    }
    state.counters["ns/cell"] = NsPerCellUpdate(updates);
}

} // namespace

void RegisterSweepBenchmarks(const std::string& caseName, const TFitRun& run)
{
    const std::pair<const char*, Sweep> loops[] = {{"reference", SimulateInPlaceReference},
                                                   {"fast", SimulateInPlace}};
    for (const auto& [loopName, sweep] : loops) {
        benchmark::RegisterBenchmark(
            ("F/" + caseName + "/" + loopName).c_str(),
            [run, sweep = sweep](benchmark::State& state) { TimeEvaluation(state, run, sweep); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const auto& [loopName, sweep] : loops) {
        benchmark::RegisterBenchmark(
            ("Fit/" + caseName + "/" + loopName).c_str(),
            [run, sweep = sweep](benchmark::State& state) { TimeSearch(state, run, sweep); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("Floor/" + caseName).c_str(), [run](benchmark::State& state) {
        TimeFloor<false>(state, run);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Floor/" + caseName + "/times4").c_str(),
                                 [run](benchmark::State& state) { TimeFloor<true>(state, run); })
        ->Unit(benchmark::kMicrosecond);
}

} // namespace tavrel::bench
