// The ratios tavrel-bench prints after its table, from runs reported in different time units:
// a fast loop timed in milliseconds against the continuous model timed in microseconds must
// give the ratio of the times, not of the numbers the console shows.
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tavrel::bench {
namespace {

using Run = benchmark::BenchmarkReporter::Run;

// A run as Google Benchmark reports it: accumulated CPU and real time in seconds over its
// iterations, shown in its own unit.
Run IterationRun(const std::string& name, benchmark::TimeUnit unit, double secondsPerIteration,
                 benchmark::IterationCount iterations)
{
    Run run;
    run.run_name.function_name = name;
    run.run_type = Run::RT_Iteration;
    run.time_unit = unit;
    run.iterations = iterations;
    run.cpu_accumulated_time = secondsPerIteration * static_cast<double>(iterations);
    run.real_accumulated_time = run.cpu_accumulated_time;
    return run;
}

// The median over repetitions as Google Benchmark computes it: "iterations" holds the number
// of repetitions and the accumulated time is scaled to it.
Run MedianRun(const std::string& name, benchmark::TimeUnit unit, double secondsPerIteration,
              int repetitions)
{
    Run run = IterationRun(name, unit, secondsPerIteration, repetitions);
    run.run_type = Run::RT_Aggregate;
    run.aggregate_name = "median";
    run.aggregate_unit = benchmark::StatisticUnit::kTime;
    return run;
}

std::string Ratios(const std::vector<std::vector<Run>>& reports)
{
    RatioReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    std::ostringstream table;
    std::ostringstream errors;
    reporter.SetOutputStream(&table);
    reporter.SetErrorStream(&errors);
    for (const std::vector<Run>& runs : reports) {
        reporter.ReportRuns(runs);
    }
    std::ostringstream ratios;
    reporter.PrintRatios(ratios);
    return ratios.str();
}

TEST(RatioReporter, TimeInSecondsWhateverTheUnit)
{
    EXPECT_DOUBLE_EQ(RatioReporter::CpuSecondsPerIteration(
                         IterationRun("a", benchmark::kMillisecond, 45e-6, 1000)),
                     45e-6);
    EXPECT_DOUBLE_EQ(RatioReporter::CpuSecondsPerIteration(
                         IterationRun("b", benchmark::kNanosecond, 3.1e-6, 200000)),
                     3.1e-6);
    EXPECT_DOUBLE_EQ(
        RatioReporter::CpuSecondsPerIteration(MedianRun("c", benchmark::kSecond, 0.5, 5)), 0.5);
}

// The case seen: 45 µs shown as 0.045 ms against 3.1 µs shown as 3.1 µs gave 0.01.
TEST(RatioReporter, BestTimesInDifferentUnits)
{
    const std::string ratios = Ratios({
        {IterationRun("Fit/WorkedExample/reference", benchmark::kMillisecond, 160e-6, 4000)},
        {IterationRun("Fit/WorkedExample/fast", benchmark::kMillisecond, 45e-6, 15000)},
        {IterationRun("Fit/WorkedExample/continuous", benchmark::kMicrosecond, 3.1e-6, 220000)},
        {IterationRun("F/WorstCase/reference", benchmark::kNanosecond, 8e-6, 90000)},
        {IterationRun("F/WorstCase/fast", benchmark::kMicrosecond, 2e-6, 350000)},
        {IterationRun("F/WorstCase/continuous", benchmark::kSecond, 4e-6, 170000)},
    });
    EXPECT_EQ(ratios, "F/WorstCase: reference / fast = 4.00\n"
                      "Fit/WorkedExample: reference / fast = 3.56\n"
                      "F/WorstCase: fast / continuous = 0.50\n"
                      "Fit/WorkedExample: fast / continuous = 14.52\n");
}

// With repetitions the medians are compared, each in its own unit too.
TEST(RatioReporter, MediansInDifferentUnits)
{
    const std::string ratios = Ratios({
        {IterationRun("Fit/WorstCase/fast", benchmark::kMillisecond, 0.9e-3, 700),
         IterationRun("Fit/WorstCase/fast", benchmark::kMillisecond, 0.6e-3, 700),
         IterationRun("Fit/WorstCase/fast", benchmark::kMillisecond, 0.8e-3, 700),
         MedianRun("Fit/WorstCase/fast", benchmark::kMillisecond, 0.8e-3, 3)},
        {IterationRun("Fit/WorstCase/continuous", benchmark::kMicrosecond, 5e-6, 90000),
         IterationRun("Fit/WorstCase/continuous", benchmark::kMicrosecond, 6e-6, 90000),
         IterationRun("Fit/WorstCase/continuous", benchmark::kMicrosecond, 4e-6, 90000),
         MedianRun("Fit/WorstCase/continuous", benchmark::kMicrosecond, 5e-6, 3)},
    });
    EXPECT_EQ(ratios, "Fit/WorstCase: fast / continuous = 160.00 (medians)\n");
}

// The notes are weighed against the fit both ways; "fit-and-notes" is not taken for either
// "fit" or "notes", whose names it contains.
TEST(RatioReporter, NotesBesideTheFit)
{
    const std::string ratios = Ratios({
        {IterationRun("Notes/Case/fit", benchmark::kMicrosecond, 8e-6, 80000)},
        {IterationRun("Notes/Case/fit-and-notes", benchmark::kMicrosecond, 12e-6, 60000)},
        {IterationRun("Notes/Case/notes", benchmark::kNanosecond, 2e-6, 300000)},
    });
    EXPECT_EQ(ratios, "Notes/Case: fit-and-notes / fit = 1.50\n"
                      "Notes/Case: fit / notes = 4.00\n");
}

} // namespace
} // namespace tavrel::bench
