// The fast time loop against the plain in-place loop: every cell, DT and T must come out
// as the same bits, for single simulations and for whole searches.
#include "disk_files.h"
#include "fit_fixture.h"
#include "objective.h"
#include "same_bits.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace tavrel::testing {
namespace {

std::string SimulationDifference(const TFitRun& start)
{
    TFitRun reference = start;
    TFitRun fast = start;
    SimulateInPlaceReference(reference);
    SimulateInPlace(fast);
    return FirstDifference(reference, fast);
}

// A run on the model's grid with the engine's coefficient for the inputs, the first
// evaluation's D and DT at `factor`, and the initial step in the cells.
TFitRun SimulationStart(int N, const FitInputs& inputs, double factor)
{
    TFitRun run = StartRun(SourcesOf(inputs, DiskFiles()));
    run.N = N;
    SetUpModel(run, SourcesOf(inputs, DiskFiles()));
    run.D = factor * run.D0;
    run.DT = run.DX2 * 0.25 / 2 / run.D;
    run.T = 0;
    const double h = inputs.descending ? 1.0 : 0.0;
    for (int i = 1; i <= N; ++i) {
        run.C[i] = i <= N / 2 ? h : 1 - h;
    }
    return run;
}

TEST(FastSweep, MatchesTheReferenceFromTheInitialStep)
{
    // Small grids, where the pipeline's fill and drain overlap, and the largest ones.
    const int cellCounts[] = {2, 4, 6, 8, 10, 14, 20, 36, 62, 96, 98};
    const double hoursList[] = {0.0, 1e-7, 100.0, 1000.0};
    const double factors[] = {0.1, 0.4567, 1.1};
    for (const int N : cellCounts) {
        for (const Solute solute : {Solute::NaCl, Solute::CaCl2}) {
            for (const double celsius : {0.0, 25.0, 100.0}) {
                for (const double hours : hoursList) {
                    for (const double factor : factors) {
                        for (const bool descending : {false, true}) {
                            const FitInputs inputs{.hours = hours,
                                                   .temperature = celsius,
                                                   .solute = solute,
                                                   .descending = descending};
                            SCOPED_TRACE(::testing::Message()
                                         << "N " << N << ", " << SoluteName(solute) << ", "
                                         << celsius << " C, " << hours << " h, factor " << factor
                                         << (descending ? ", descending" : ""));
                            EXPECT_EQ(SimulationDifference(SimulationStart(N, inputs, factor)), "");
                        }
                    }
                }
            }
        }
    }
}

TEST(FastSweep, MatchesTheReferenceFromIrregularCells)
{
    // Cells unlike any step profile (negative, above 1, tiny, in the ghosts and beyond N
    // too), so that a cell read from the wrong step or a wrong ghost shows.
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> value(-2.0, 3.0);
    for (const int N : {2, 4, 12, 50, 98}) {
        for (const double hours : {0.0, 3.3, 100.0, 1000.0}) {
            SCOPED_TRACE(::testing::Message() << "N " << N << ", " << hours << " h");
            TFitRun run = SimulationStart(N, {.hours = hours, .temperature = 57.3}, 0.83);
            for (double& cell : run.C) {
                cell = value(random);
            }
            run.C[N / 2] = 1e-300;
            EXPECT_EQ(SimulationDifference(run), "");
        }
    }
}

struct StepCase {
    const char* name;
    int N;
    double DX2;
    double D;
    double DT;
    double T;
    double TEnd;
};

void PrintTo(const StepCase& c, std::ostream* out)
{
    *out << c.name;
}

// Time loops of a given shape: with D = 0.25 and DT = 1/8 the time adds up exactly, so
// these land exactly on the given numbers of steps.
class FastSweepSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FastSweepSteps, MatchesTheReference)
{
    const StepCase& c = GetParam();
    TFitRun run;
    run.N = c.N;
    run.DX2 = c.DX2;
    run.D = c.D;
    run.DT = c.DT;
    run.T = c.T;
    run.TEnd = c.TEnd;
    for (int i = 1; i <= c.N; ++i) {
        run.C[i] = 1.0 / i;
    }
    EXPECT_EQ(SimulationDifference(run), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastSweepSteps,
    ::testing::Values(
        // One step, a full one or one cut short; the first step longer than the whole time.
        StepCase{"OneFullStep", 98, 0.25, 0.25, 0.125, 0.0, 0.125},
        StepCase{"OneShortStep", 98, 0.25, 0.25, 0.125, 0.0, 0.03},
        StepCase{"StartsLate", 20, 0.25, 0.25, 0.125, 9.9, 10.0},
        StepCase{"AlreadyThere", 20, 0.25, 0.25, 0.125, 10.0, 10.0},
        // Step counts around a whole pass of the pipeline (2048 steps) and two of them.
        StepCase{"Steps2047", 98, 0.25, 0.25, 0.125, 0.0, 255.875},
        StepCase{"Steps2048", 98, 0.25, 0.25, 0.125, 0.0, 256.0},
        StepCase{"Steps2048AndAHalf", 98, 0.25, 0.25, 0.125, 0.0, 256.0625},
        StepCase{"Steps4097", 6, 0.25, 0.25, 0.125, 0.0, 512.125},
        // Grids the fast loop does not take on: another cell width, an odd number of cells.
        StepCase{"OtherCellWidth", 20, 0.36, 0.25, 0.125, 0.0, 10.0},
        StepCase{"OddCellCount", 7, 0.25, 0.25, 0.125, 0.0, 10.0}),
    [](const auto& test) { return std::string(test.param.name); });

struct FitCase {
    const char* name;
    std::string profile;
    FitInputs inputs;
};

void PrintTo(const FitCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string RepeatedProfile(int values, const std::vector<std::string>& pattern)
{
    std::string text;
    for (int i = 0; i < values; ++i) {
        text += pattern[static_cast<std::size_t>(i) % pattern.size()] + "\n";
    }
    return text;
}

// Searches the file's factor once with the reference loop and once with the fast one from
// the same start, expects the two runs to end on the same bits, and returns the fast one.
TFitRun SearchWithBothLoops(const std::string& file, const FitInputs& inputs)
{
    const FitSources sources = FixedSources(file, inputs);
    TFitRun start = StartRun(sources);
    LoadMeasuredProfile(start, DiskFiles(), file, '.');
    SetUpModel(start, sources);

    TFitRun reference = start;
    TFitRun fast = start;
    GoldenSectionSearch(reference, SimulateInPlaceReference);
    GoldenSectionSearch(fast, SimulateInPlace);
    EXPECT_EQ(FirstDifference(reference, fast), "");
    return fast;
}

class FastSweepFits : public ::testing::TestWithParam<FitCase> {};

TEST_P(FastSweepFits, SearchEndsOnTheSameBitsAsWithTheReference)
{
    const ScratchDir dir;
    dir.Write("profile.txt", GetParam().profile);
    SearchWithBothLoops("profile.txt", GetParam().inputs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FastSweepFits,
    ::testing::Values(
        FitCase{"WorkedExample", std::string(kWorkedExample), {}},
        FitCase{"WorkedExampleCaCl2At0C",
                std::string(kWorkedExample),
                {.temperature = 0, .solute = Solute::CaCl2}},
        FitCase{"WorkedExampleDescending", std::string(kWorkedExample), {.descending = true}},
        FitCase{"OneValue", "0.5\n", {.hours = 1000.0, .temperature = 100.0}},
        FitCase{"OddValues",
                RepeatedProfile(49, {"1.5", "-0.25", "1e-300", "0.3333333333333333", "7", "0"}),
                {.hours = 777.7, .temperature = 63.1}},
        FitCase{"FortyNineValuesAt1000h",
                RepeatedProfile(49, {"0.2", "0.9"}),
                {.hours = 1000.0, .temperature = 100.0}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FastSweepFits, WorstCaseProfileFitsToTheSameBits)
{
    const std::filesystem::path file =
        std::filesystem::path(TAVREL_SHARED_TESTDATA) / "profiles" / "worst-case-49.txt";
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "shared test data absent: " << file;
    }
    const TFitRun fast =
        SearchWithBothLoops(file.string(), {.hours = 1000.0, .temperature = 100.0});
    EXPECT_EQ(ResultText(ReportedFactor(fast), '.'), "Tortuosity = 1.100");
}

} // namespace
} // namespace tavrel::testing
