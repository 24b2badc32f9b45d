// Searches on ranges other than the default: wide ones on a logarithmic scale for dense and
// open materials, over experiments of up to 100000 hours, and the default range unchanged
// when given explicitly.
#include "exact_profile.h"
#include "fit_fixture.h"
#include "fit_notes.h"
#include "fit_quality.h"
#include "note_beginnings.h"
#include "run_error.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

constexpr SearchRange kWidest{.low = kSmallestFactor, .high = kLargestFactor};

struct WideCase {
    double factor;
    double hours;
    int slices;
};

TEST(WideRange, FitsExactProfilesBackWithinATenthOfAPercent)
{
    // From dense paste (0.0005 over three months and more) to open material (5 in hours);
    // each time chosen so that the profile has spread over a few slices.
    const WideCase cases[] = {
        {0.0005, 100000, 10}, {0.0005, 60000, 5}, {0.002, 20000, 10},
        {0.02, 2000, 49},     {0.1, 400, 10},     {0.5, 100, 10},
        {2, 20, 10},          {5, 8, 10},         {5, 2, 3},
    };
    const ScratchDir dir;
    const std::regex threeSignificantDigits(
        R"(Tortuosity = (0\.0*[1-9][0-9]{2}|[1-9]\.[0-9]{2}|10\.0))");
    for (const WideCase& c : cases) {
        FitInputs inputs{.hours = c.hours};
        inputs.model = {.kind = ModelKind::Continuous, .range = kWidest};
        dir.Write("wide.txt", FullPrecisionLines(ExactSlices(c.slices, inputs, c.factor)));
        const FitRecord fit = FitFile(dir, "wide.txt", inputs);
        EXPECT_NEAR(ReportedFactor(fit.run) / c.factor, 1.0, 0.001)
            << c.factor << " over " << c.hours << " h, " << c.slices << " slices";
        EXPECT_TRUE(std::regex_match(fit.result, threeSignificantDigits)) << fit.result;
        EXPECT_LE(fit.evaluations, 30) << "a logarithmic search takes a few more probes";
    }
}

TEST(WideRange, TheDefaultRangeGivenAgainSearchesExactlyAsBefore)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const FitRecord plain = FitFile(dir, "profile.txt", {});
    FitInputs given;
    given.model.range = {.low = 0.1, .high = 1.1};
    const FitRecord explicitRange = FitFile(dir, "profile.txt", given);
    EXPECT_EQ(explicitRange.result, plain.result);
    EXPECT_EQ(explicitRange.evaluations, 17);
    EXPECT_EQ(explicitRange.firstProbes, plain.firstProbes);
    EXPECT_EQ(explicitRange.csv, plain.csv);

    // A narrower range in the same decimals stays linear and shows three decimals.
    FitInputs narrow;
    narrow.model.range = {.low = 0.4, .high = 0.6};
    EXPECT_EQ(FitFile(dir, "profile.txt", narrow).result, "Tortuosity = 0.500");
}

TEST(WideRange, WhichRangesAreSearchedOnALogarithmicScale)
{
    const std::pair<SearchRange, bool> cases[] = {
        {{0.1, 1.1}, false},  {{0.4, 0.6}, false},  {{0.2, 2.2}, false}, {{1, 10}, false},
        {{0.1, 1.2}, true},   {{0.05, 0.09}, true}, // below the default's decimals
        {{0.0001, 10}, true},
    };
    for (const auto& [range, logarithmic] : cases) {
        EXPECT_EQ(range.Logarithmic(), logarithmic) << range.low << " to " << range.high;
    }
}

TEST(WideRange, ItsEndsAreTheRangeEndsOfTheNotesAndTheInterval)
{
    // A profile that has barely moved at 0.0001: the search ends at the lower end of the range
    // given, which the range-end test, the note and the interval all take from the run.
    const ScratchDir dir;
    FitInputs inputs{.hours = 100};
    inputs.model = {.kind = ModelKind::Continuous, .range = {.low = 0.01, .high = 1}};
    dir.Write("slow.txt", FullPrecisionLines(ExactSlices(10, inputs, 0.002)));
    const FitRecord fit = FitFile(dir, "slow.txt", inputs);
    EXPECT_EQ(fit.result, "Tortuosity = 0.0100");
    EXPECT_EQ(ReportedRangeEnd(fit.run), RangeEnd::Lower);
    const FitQuality quality = AssessFit(fit.run);
    ASSERT_TRUE(quality.interval);
    EXPECT_TRUE(quality.interval->lowOpen);
    EXPECT_EQ(quality.interval->low, 0.01);
    EXPECT_TRUE(RangeEndNote(RangeEnd::Lower, fit.run.Range)
                    .starts_with("factor at the lower end of the search range (0.01)"));
}

TEST(WideRange, RangesOutsideTheWidestOrBackwardsAreRefused)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    for (const SearchRange range : {SearchRange{0.00005, 1}, SearchRange{0.1, 11},
                                    SearchRange{0.5, 0.5}, SearchRange{0.6, 0.4}}) {
        FitInputs inputs;
        inputs.model.range = range;
        try {
            (void)FitFile(dir, "profile.txt", inputs);
            ADD_FAILURE() << range.low << " to " << range.high << " was searched";
        } catch (const FitError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The search range must lie between 0.0001 and 10, its lower end first");
        }
    }
}

} // namespace
} // namespace tavrel::testing
