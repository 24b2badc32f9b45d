// The diffusion model and its objective, on small runs set up by hand.
#include "objective.h"

#include "model_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel {
namespace {

using testing::ModelRun;

const std::vector<double> kMeasured = {0.044, 0.081, 0.158, 0.276, 0.425,
                                       0.585, 0.730, 0.841, 0.913, 0.948};

TEST(Objective, ZeroHoursKeepsTheInitialStep)
{
    TFitRun run = ModelRun(kMeasured, 0.0);
    const double value = F(run, 0.5);
    double misfit = 0;
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(run.C[2 * i - 1], i <= 5 ? 0.0 : 1.0);
        EXPECT_EQ(run.C[2 * i], i <= 5 ? 0.0 : 1.0);
        const double step = (i <= 5 ? 0.0 : 1.0) - kMeasured[i - 1];
        misfit -= step * step;
    }
    EXPECT_EQ(value, misfit);
    EXPECT_EQ(run.T, 0.0);
    EXPECT_EQ(run.DT, 0.0) << "one step of length zero";
}

TEST(Objective, DescendingMirrorsTheConcentrations)
{
    for (const double factor : {0.1, 0.5, 1.1}) {
        TFitRun ascending = ModelRun(kMeasured, 100.0, false);
        TFitRun descending = ModelRun(kMeasured, 100.0, true);
        F(ascending, factor);
        F(descending, factor);
        for (int i = 1; i <= 20; ++i) {
            EXPECT_NEAR(descending.C[i], 1 - ascending.C[i], 1e-12) << "cell " << i;
        }
    }
}

TEST(Objective, InPlaceSweepDriftsOneSixtyFourthInTheFirstStepOfOneSlice)
{
    // D DT / DX² = 1/8 in every full step; with TEnd equal to one step there is exactly one.
    TFitRun run = ModelRun({0.5}, 1.0);
    run.C = {};
    run.C[1] = 0.0;
    run.C[2] = 1.0;
    run.D = 1.0 / 32;
    run.DT = 1.0;
    run.T = 0.0;
    SimulateInPlace(run);
    EXPECT_EQ(run.C[1], 1.0 / 8);
    EXPECT_EQ(run.C[2], 57.0 / 64);
    EXPECT_EQ(run.C[1] + run.C[2], 1.0 + 1.0 / 64);
}

TEST(Objective, LastStepIsShortenedToLandOnTheElapsedTime)
{
    // 1000 h of NaCl at the factor 0.5: 864 full steps, then one about 1e-11 h long that
    // rounding of the accumulated time leaves over.
    TFitRun run = ModelRun(kMeasured, 1000.0);
    F(run, 0.5);
    const double fullStep = 0.25 * 0.25 / 2 / (0.5 * 0.054);
    EXPECT_EQ(run.T, 1000.0);
    EXPECT_GT(run.DT, 0.0);
    EXPECT_LT(run.DT, 1e-9);
    EXPECT_NEAR((run.TEnd - run.DT) / fullStep, 864.0, 1e-9);
}

TEST(Objective, CallsThePlotHookOnceWithTheSimulatedProfile)
{
    TFitRun run = ModelRun(kMeasured, 100.0);
    std::vector<double> drawn;
    run.OnDrawGraph = [&drawn](const TFitRun& seen) {
        drawn.assign(seen.C.begin() + 1, seen.C.begin() + 1 + seen.N);
    };
    F(run, 0.7);
    EXPECT_EQ(drawn, std::vector<double>(run.C.begin() + 1, run.C.begin() + 21));
}

} // namespace
} // namespace tavrel
