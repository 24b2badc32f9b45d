// Fits that determine the starting levels with the factor, or weigh each value by its stated
// uncertainty: profiles made by the diffusion equation with known levels fit back, the closed
// form agrees with a brute-force search over the levels, and the refusals say why.
#include "fit_details.h"
#include "fit_quality.h"
#include "level_projection.h"
#include "projected_fit.h"
#include "run_error.h"

#include "exact_profile.h"
#include "fit_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavrel {
namespace {

using testing::ExactSlices;
using testing::FitFile;
using testing::FullPrecisionLines;
using testing::ScratchDir;

FitInputs ContinuousInputs(double hours, bool descending = false)
{
    FitInputs inputs;
    inputs.hours = hours;
    inputs.descending = descending;
    inputs.model.kind = ModelKind::Continuous;
    inputs.model.temperatureLaw = TemperatureLaw::Viscosity;
    return inputs;
}

// The exact profile at `factor` between the two levels, in the data's unit.
std::vector<double> ProfileBetween(int slices, const FitInputs& inputs, double factor,
                                   ConcentrationLevels levels)
{
    std::vector<double> values = ExactSlices(slices, inputs, factor);
    for (double& value : values) {
        value = levels.FromModel(value);
    }
    return values;
}

struct LevelCase {
    const char* name;
    ConcentrationLevels truth;
    ConcentrationLevels given; // the held level's value; the fitted one is ignored
    LevelFreedom fitted;
    bool descending;
};

TEST(LevelFit, FitsBackTheFactorAndTheLevelsOfExactProfiles)
{
    const LevelCase cases[] = {
        {"both free, 0-to-1 data", {0.93, 0.04}, {}, {true, true}, false},
        {"both free, mass % with background", {3.2, 0.15}, {}, {true, true}, true},
        {"high free, low held", {2.4, 0.05}, {2.4, 0.05}, {true, false}, false},
        {"low free, high held", {2.4, 0.05}, {2.4, 0.05}, {false, true}, true},
    };
    const ScratchDir dir;
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        FitInputs inputs = ContinuousInputs(150, c.descending);
        dir.Write("levels.txt", FullPrecisionLines(ProfileBetween(20, inputs, 0.42, c.truth)));
        inputs.measured.fitted = c.fitted;
        if (c.fitted.Count() < 2) {
            inputs.measured.levels = c.given;
        }
        const TFitRun run = FitFile(dir, "levels.txt", inputs).run;
        EXPECT_NEAR(ReportedFactor(run), 0.42, 0.42e-3);
        EXPECT_NEAR(run.Levels.high, c.truth.high, std::abs(c.truth.high) * 1e-3);
        EXPECT_NEAR(run.Levels.low, c.truth.low, std::abs(c.truth.low) * 1e-3);

        const FitQuality quality = AssessFit(run);
        const FitDetails details = AssessDetails(run, quality);
        ASSERT_TRUE(quality.interval);
        EXPECT_LE(quality.interval->low, 0.42);
        EXPECT_GE(quality.interval->high, 0.42);
        for (const auto& [level, truth] :
             {std::pair{details.high, c.truth.high}, std::pair{details.low, c.truth.low}}) {
            if (level) {
                ASSERT_TRUE(level->interval);
                EXPECT_LE(level->interval->low, truth + 1e-9);
                EXPECT_GE(level->interval->high, truth - 1e-9);
            }
        }
        EXPECT_EQ(details.parameters.size(), static_cast<std::size_t>(1 + c.fitted.Count()));
        ASSERT_TRUE(details.massBalance);
        EXPECT_NEAR(details.massBalance->measured, details.massBalance->started,
                    std::abs(c.truth.high) * 1e-3);
        EXPECT_TRUE(details.notes.empty());
    }
}

TEST(LevelProjection, ClosedFormAgreesWithABruteForceSearch)
{
    const std::vector<double> profile = {0.02, 0.10, 0.31, 0.55, 0.78, 0.91, 0.97};
    const std::vector<double> measured = {0.11, 0.17, 0.42, 0.61, 0.83, 0.95, 1.01};
    const std::vector<double> weights = {1, 4, 1, 2, 1, 3, 1};
    const auto misfit = [&](double high, double low) {
        double sum = 0;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const double r = measured[i] - high * profile[i] - low * (1 - profile[i]);
            sum += weights[i] * r * r;
        }
        return sum;
    };
    const LevelEstimate best =
        BestLevels(profile, measured, weights, {.high = true, .low = true}, {});
    // A grid of 0.0005 around the answer, then the best of it.
    double gridBest = std::numeric_limits<double>::infinity();
    double gridHigh = 0;
    double gridLow = 0;
    for (int i = 0; i <= 600; ++i) {
        const double high = 0.9 + 0.0005 * i;
        for (int j = 0; j <= 600; ++j) {
            const double low = -0.1 + 0.0005 * j;
            if (const double s = misfit(high, low); s < gridBest) {
                gridBest = s;
                gridHigh = high;
                gridLow = low;
            }
        }
    }
    EXPECT_NEAR(best.high, gridHigh, 0.0005);
    EXPECT_NEAR(best.low, gridLow, 0.0005);
    EXPECT_LE(best.sumOfSquares, gridBest);
    EXPECT_NEAR(best.sumOfSquares, misfit(best.high, best.low), 1e-15);

    // One level held: the other's best follows the same way.
    const LevelEstimate highOnly =
        BestLevels(profile, measured, {}, {.high = true, .low = false}, {.high = 1, .low = 0.05});
    EXPECT_DOUBLE_EQ(highOnly.low, 0.05);
    for (const double nearby : {highOnly.high - 1e-4, highOnly.high + 1e-4}) {
        double sum = 0;
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const double r = measured[i] - nearby * profile[i] - 0.05 * (1 - profile[i]);
            sum += r * r;
        }
        EXPECT_GT(sum, highOnly.sumOfSquares);
    }

    // A flat profile cannot tell the levels apart: both take the mean, and their variance
    // is unbounded.
    const std::vector<double> flat(measured.size(), 0.5);
    const LevelEstimate even = BestLevels(flat, measured, {}, {.high = true, .low = true}, {});
    EXPECT_DOUBLE_EQ(even.high, even.low);
    EXPECT_TRUE(std::isinf(even.inverseNormal[0][0]));
}

// A small weighted case worked by hand: three values, a profile of 0, 1/2 and 1 at the fit,
// levels held at 1 and 0; uncertainties 0.01, 0.02 and 0.01.
TEST(LevelProjection, WeightedMisfitOfAHandCheckedCase)
{
    const std::vector<double> profile = {0.0, 0.5, 1.0};
    const std::vector<double> measured = {0.01, 0.52, 0.98};
    const std::vector<double> weights = {1e4, 2.5e3, 1e4};
    const LevelEstimate held = BestLevels(profile, measured, weights, {}, {});
    // (0.01/0.01)² + (0.02/0.02)² + (0.02/0.01)² = 1 + 1 + 4.
    EXPECT_NEAR(held.sumOfSquares, 6.0, 1e-9);
    // Both levels free: high = 0.98 - ... solved by hand from the normal equations:
    // Σw c² = 2500·0.25 + 1e4 = 10625, Σw c(1-c) = 625, Σw (1-c)² = 10625,
    // Σw c y = 2500·0.5·0.52 + 1e4·0.98 = 10450, Σw (1-c) y = 100 + 650 = 750.
    const LevelEstimate free = BestLevels(profile, measured, weights, {true, true}, {});
    const double det = 10625.0 * 10625.0 - 625.0 * 625.0;
    EXPECT_NEAR(free.high, (10625.0 * 10450.0 - 625.0 * 750.0) / det, 1e-12);
    EXPECT_NEAR(free.low, (10625.0 * 750.0 - 625.0 * 10450.0) / det, 1e-12);
}

TEST(WeightedFit, IntervalFollowsTheStatedUncertaintiesAndFlagsAMisfitBeyondThem)
{
    const ScratchDir dir;
    FitInputs inputs = ContinuousInputs(100);
    std::vector<double> values = ExactSlices(12, inputs, 0.5);
    // A pattern of ±0.004 about the exact profile.
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] += (i % 3 == 0 ? 0.004 : -0.002);
    }
    dir.Write("weighted.txt", FullPrecisionLines(values));
    std::vector<double> widths;
    for (const double sd : {0.004, 0.008, 0.0004}) {
        inputs.measured.uncertainty = sd;
        const TFitRun run = FitFile(dir, "weighted.txt", inputs).run;
        EXPECT_NEAR(ReportedFactor(run), 0.5, 0.01);
        const FitQuality quality = AssessFit(run);
        const FitDetails details = AssessDetails(run, quality);
        ASSERT_TRUE(quality.interval);
        ASSERT_TRUE(details.chiSquare);
        widths.push_back(quality.interval->high - quality.interval->low);
        const bool beyond =
            !details.notes.empty() && details.notes.front().starts_with("the misfit is far larger");
        EXPECT_EQ(beyond, sd < 0.001) << "sd " << sd;
    }
    // Twice the uncertainty, twice the width (the misfit is nearly linear in the factor).
    EXPECT_NEAR(widths[1] / widths[0], 2.0, 0.1);
}

TEST(LevelFit, RefusesFewValuesAndAFlatProfile)
{
    const ScratchDir dir;
    FitInputs inputs = ContinuousInputs(100);
    inputs.measured.fitted = {.high = true, .low = true};
    dir.Write("three.txt", "0.1\n0.5\n0.9\n");
    try {
        (void)FitFile(dir, "three.txt", inputs);
        FAIL() << "three values were fitted with both levels";
    } catch (const FitError& error) {
        EXPECT_NE(std::string(error.what()).find("fitting the levels takes at least 4"),
                  std::string::npos)
            << error.what();
    }
    dir.Write("flat.txt", "0.5\n0.5\n0.5\n0.5\n0.5\n0.5\n");
    EXPECT_THROW((void)FitFile(dir, "flat.txt", inputs), FitError);
}

TEST(MassBalance, FlagsSaltLostFromGivenLevels)
{
    const ScratchDir dir;
    FitInputs inputs = ContinuousInputs(150);
    // The profile of levels 1 and 0 with a tenth of the salt gone from every slice.
    std::vector<double> values = ExactSlices(16, inputs, 0.4);
    for (double& value : values) {
        value *= 0.9;
    }
    dir.Write("lost.txt", FullPrecisionLines(values));
    inputs.measured.uncertainty = 0.005;
    const TFitRun run = FitFile(dir, "lost.txt", inputs).run;
    const FitDetails details = AssessDetails(run, AssessFit(run));
    ASSERT_TRUE(details.massBalance);
    EXPECT_NEAR(details.massBalance->measured, 0.45, 1e-9);
    EXPECT_DOUBLE_EQ(details.massBalance->started, 0.5);
    bool named = false;
    for (const std::string& note : details.notes) {
        named = named || note.starts_with("the slices hold 0.450 on average");
    }
    EXPECT_TRUE(named);
}

} // namespace
} // namespace tavrel
