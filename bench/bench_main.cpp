// tavrel-bench: times the diffusion sweep and whole searches, reference loop against fast
// loop, in one run. Before timing anything it checks that both loops fit each case to the
// same bits, and that the generated worst-case profile is the one in the shared test data.
#include "bench_cases.h"
#include "ratio_reporter.h"
#include "sweep_benchmarks.h"

#include "objective.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <unistd.h>

namespace {

using tavrel::TFitRun;

bool SameBits(const TFitRun& a, const TFitRun& b)
{
    return std::memcmp(a.C.data(), b.C.data(), sizeof a.C) == 0 && a.X1 == b.X1 && a.X2 == b.X2 &&
           a.Y1 == b.Y1 && a.Y2 == b.Y2 && a.DT == b.DT && a.T == b.T;
}

// A fast loop that fits differently is broken; its times would mean nothing.
bool LoopsAgree(const char* caseName, const TFitRun& start)
{
    TFitRun reference = start;
    TFitRun fast = start;
    tavrel::GoldenSectionSearch(reference, tavrel::SimulateInPlaceReference);
    tavrel::GoldenSectionSearch(fast, tavrel::SimulateInPlace);
    if (!SameBits(reference, fast)) {
        std::cerr << "tavrel-bench: " << caseName
                  << ": the fast loop does not fit to the reference loop's bits\n";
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
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cout << "worst-case profile: " << path.string() << " absent, not compared\n";
        return true;
    }
    const std::string shared{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
    if (shared != tavrel::bench::WorstCaseProfileText()) {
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

    tavrel::bench::RatioReporter reporter(isatty(STDOUT_FILENO) != 0
                                              ? benchmark::ConsoleReporter::OO_ColorTabular
                                              : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
