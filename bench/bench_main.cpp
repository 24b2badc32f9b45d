// tavrel-bench: times the diffusion sweep and whole searches, reference loop against fast
// loop, and the notes beside the fit they follow, in one run. Before timing anything it checks that
// both loops fit each case to the same bits, and that the generated worst-case profile is the one
// in the shared test data.
#include "bench_cases.h"
#include "continuous_benchmarks.h"
#include "level_benchmarks.h"
#include "notes_benchmarks.h"
#include "ratio_reporter.h"
#include "sweep_benchmarks.h"
#include "table_benchmarks.h"

#include "file_bytes.h"
#include "objective.h"
#include "same_bits.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

namespace {

using tavrel::TFitRun;

// A fast loop that fits differently is broken; its times would mean nothing.
bool LoopsAgree(const char* caseName, const TFitRun& start)
{
    TFitRun reference = start;
    TFitRun fast = start;
    tavrel::GoldenSectionSearch(reference, tavrel::SimulateInPlaceReference);
    tavrel::GoldenSectionSearch(fast, tavrel::SimulateInPlace);
    const std::string difference = tavrel::testing::FirstDifference(reference, fast);
    if (!difference.empty()) {
        std::cerr << "tavrel-bench: " << caseName
                  << ": the fast loop does not fit to the reference loop's bits (" << difference
                  << ")\n";
        return false;
    }
    return true;
}

// The shared test data sits beside a developer's checkout and is absent from a user's
// clone; the check is skipped then.
bool WorstCaseMatchesSharedProfile()
{
    const std::filesystem::path path =
        std::filesystem::path(TAVREL_SHARED_TESTDATA) / "profiles" / "worst-case-49.txt";
    const std::optional<std::string> shared = tavrel::testing::ReadBytesIfPresent(path);
    if (!shared) {
        std::cout << "worst-case profile: " << path.string() << " absent, not compared\n";
        return true;
    }
    if (*shared != tavrel::bench::WorstCaseProfileText()) {
        std::cerr << "tavrel-bench: the generated worst-case profile differs from " << path.string()
                  << '\n';
        return false;
    }
    std::cout << "worst-case profile: generated values equal " << path.string() << '\n';
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    const TFitRun workedExample = tavrel::bench::WorkedExampleRun(TAVREL_EXAMPLE_PROFILE);
    const TFitRun worstCase = tavrel::bench::WorstCaseRun();
    if (!WorstCaseMatchesSharedProfile() || !LoopsAgree("WorkedExample", workedExample) ||
        !LoopsAgree("WorstCase", worstCase)) {
        return 1;
    }

    tavrel::bench::RegisterSweepBenchmarks("WorkedExample", workedExample);
    tavrel::bench::RegisterSweepBenchmarks("WorstCase", worstCase);
    tavrel::bench::RegisterContinuousBenchmarks("WorkedExample", workedExample);
    tavrel::bench::RegisterContinuousBenchmarks("WorstCase", worstCase);
    // The notes beside a fit with contrast, and beside one whose model profiles have all
    // evened out (0.01 cm slices after 1000 hours), where the search itself costs least.
    tavrel::bench::RegisterNotesBenchmarks(
        "WorkedExample", tavrel::bench::ContinuousRun(TAVREL_EXAMPLE_PROFILE, 100.0, 1.0));
    tavrel::bench::RegisterNotesBenchmarks("ThinSlicesLongTime",
                                           tavrel::bench::ContinuousRun(TAVREL_EXAMPLE_PROFILE,
                                                                        tavrel::kMaxElapsedHours,
                                                                        tavrel::kMinSliceLengthCm));
    if (!tavrel::bench::RegisterTableBenchmarks()) {
        return 1;
    }
    tavrel::bench::RegisterLevelBenchmarks();
    tavrel::bench::RegisterSeriesBenchmarks();

    tavrel::bench::RatioReporter reporter(isatty(STDOUT_FILENO) != 0
                                              ? benchmark::ConsoleReporter::OO_ColorTabular
                                              : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
