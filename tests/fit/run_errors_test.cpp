// How runs fail: every failure ends the run with its message, and a run that fails before
// its result leaves nothing drawn, shown or written.
#include "checked_math.h"
#include "fit_fixture.h"
#include "run_error.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

namespace tavrel::testing {
namespace {

struct FailureCase {
    const char* name;
    std::string fileBytes; // written as "m.txt" unless empty-named below
    FitInputs inputs;
    std::string message;
    bool noSolute = false; // the solute source hands out nothing, as a box with no entry selected
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class EarlyFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(EarlyFailure, EndsTheRunBeforeAnythingIsDrawnShownOrWritten)
{
    const ScratchDir dir;
    const FailureCase& c = GetParam();
    dir.Write("m.txt", c.fileBytes);
    int drawn = 0;
    int shown = 0;
    try {
        FitSources sources = FixedSources("m.txt", c.inputs);
        if (c.noSolute) {
            sources.solute = [] { return std::optional<Solute>(); };
        }
        RunFitReplacing(
            sources, [&](const TFitRun&) { ++drawn; }, [&](const std::string&) { ++shown; });
        FAIL() << "the run succeeded";
    } catch (const FitError& error) {
        EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_m.csv"));
}

std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "0.5\n";
    }
    return text;
}

// GCC 12 takes the file name of a default FitInputs in the case table for uninitialized once
// the table is inlined into the generated name function; it is not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyFailure,
    ::testing::Values(
        // With no value the grid's L / N is 0 / 0.
        FailureCase{"EmptyFile", "", {}, "Invalid floating point operation"},
        FailureCase{"BadLine", "0.5\nabc\n", {}, "\"abc\" is an invalid float"},
        FailureCase{"ValueBeyondADouble", "0.5\n1e400\n", {}, "Floating point overflow"},
        FailureCase{"FiftyValues",
                    Lines(50),
                    {},
                    "\"m.txt\" holds more than 49 values: a run takes at most 49"},
        FailureCase{
            "NoSoluteSelected", "0.5\n", {}, "No solute selected: choose NaCl or CaCl2", true},
        // A value of the enum that names no solute, as a cast from a stray number gives.
        FailureCase{"UnknownSolute",
                    "0.5\n",
                    {.solute = static_cast<Solute>(2)},
                    "No solute selected: choose NaCl or CaCl2"},
        FailureCase{"HoursAboveRange",
                    "0.5\n",
                    {.hours = 100000.5},
                    "The elapsed time must lie between 0 and 100000 hours"},
        FailureCase{"NegativeHours",
                    "0.5\n",
                    {.hours = -1},
                    "The elapsed time must lie between 0 and 100000 hours"},
        FailureCase{"HoursNaN",
                    "0.5\n",
                    {.hours = std::nan("")},
                    "The elapsed time must lie between 0 and 100000 hours"},
        FailureCase{"TemperatureAboveRange",
                    "0.5\n",
                    {.temperature = 101},
                    "The temperature must lie between 0 and 100 °C"}),
    [](const auto& test) { return std::string(test.param.name); });
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(RunFailure, MissingFileOrDirectoryCannotBeOpened)
{
    const ScratchDir dir;
    std::filesystem::create_directory("folder.txt");
    for (const std::string name : {"", "missing.txt", "folder.txt"}) {
        try {
            RunFitReplacing(FixedSources(name, {}), {}, [](const std::string&) {});
            ADD_FAILURE() << name;
        } catch (const FitError& error) {
            EXPECT_EQ(error.what(), "Unable to open file \"" + name + "\"");
        }
    }
}

TEST(RunFailure, HugeMeasuredValueOverflowsTheObjectiveAfterTheFirstDraw)
{
    // 1e200 reads fine, but its squared misfit is beyond a double.
    const ScratchDir dir;
    dir.Write("m.txt", "0.5\n1e200\n");
    int drawn = 0;
    try {
        RunFitReplacing(
            FixedSources("m.txt", {}), [&](const TFitRun&) { ++drawn; }, [](const std::string&) {});
        FAIL() << "the run succeeded";
    } catch (const FitError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_m.csv"));
}

TEST(RunFailure, MaxPlainValuesStillFitWithoutWritingPastTheCells)
{
    // 49 values are the most a run takes; the ghost cell after them is cell 99.
    const ScratchDir dir;
    dir.Write("m.txt", Lines(49));
    const FitRecord fit = FitFile(dir, "m.txt", {});
    EXPECT_EQ(fit.run.N, 98);
    EXPECT_EQ(fit.run.C[100], 0.0);
}

TEST(CheckedMath, NamesEachFloatingPointFault)
{
    const auto messageOf = [](auto operation) -> std::string {
        try {
            operation();
        } catch (const FitError& error) {
            return error.what();
        }
        return "no fault";
    };
    EXPECT_EQ(messageOf([] { return checked::Divide(0.0, 0.0); }), kInvalidOperation);
    EXPECT_EQ(messageOf([] { return checked::Divide(1.0, 0.0); }), kDivisionByZero);
    EXPECT_EQ(messageOf([] { return checked::Divide(-1.0, 0.0); }), kDivisionByZero);
    EXPECT_EQ(messageOf([] { return checked::Divide(1e300, 1e-300); }), kOverflow);
    EXPECT_EQ(messageOf([] { return checked::Finite(1e200 * 1e200); }), kOverflow);
    EXPECT_EQ(messageOf([] { return checked::Finite(1e-300 * 1e-300); }), "no fault");
}

} // namespace
} // namespace tavrel::testing
