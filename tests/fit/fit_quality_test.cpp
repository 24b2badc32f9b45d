// Fit quality: the F quantile against printed tables, and the interval on profiles made by
// the model itself, where the true factor is known.
#include "fit_quality.h"
#include "fit_run.h"
#include "objective.h"

#include "model_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavrel {
namespace {

using testing::ModelRun;

TEST(FQuantile, MatchesTheTablesForOneNumeratorDegree)
{
    // 95 % points of F(1, nu) from the standard tables.
    const std::pair<int, double> table[] = {
        {1, 161.4476}, {2, 18.5128}, {3, 10.1280}, {4, 7.7086},  {5, 6.6079},
        {7, 5.5914},   {10, 4.9646}, {20, 4.3512}, {30, 4.1709}, {48, 4.0427},
    };
    for (const auto& [nu, expected] : table) {
        EXPECT_NEAR(FQuantileOneNumeratorDf(0.95, nu), expected, expected * 2e-5) << "nu " << nu;
    }
    // Other levels go through the same t distribution: the 99 % point of F(1, 10).
    EXPECT_NEAR(FQuantileOneNumeratorDf(0.99, 10), 10.0443, 1e-3);
}

// The slice averages the model gives at `factor`, plus `noise` times an alternating,
// uneven pattern.
std::vector<double> SyntheticProfile(int slices, double factor, double hours, double noise = 0)
{
    TFitRun model = ModelRun(std::vector<double>(static_cast<std::size_t>(slices), 0.0), hours);
    F(model, factor);
    std::vector<double> profile;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(slices); ++i) {
        const double pattern =
            (i % 2 == 0 ? 1.0 : -1.0) * (0.5 + 0.5 * static_cast<double>((i * 7) % 5) / 4.0);
        const double value = (model.C[2 * i - 1] + model.C[2 * i]) / 2 + noise * pattern;
        profile.push_back(value);
    }
    return profile;
}

struct Assessed {
    double factor;
    FitQuality quality;
};

Assessed SearchAndAssess(TFitRun run)
{
    GoldenSectionSearch(run);
    return {ReportedFactor(run), AssessFit(run)};
}

TEST(FitQuality, IntervalHoldsTheTrueFactorAndWidensWithNoise)
{
    for (const double truth : {0.35, 0.6, 0.9}) {
        const Assessed clean = SearchAndAssess(ModelRun(SyntheticProfile(12, truth, 100), 100));
        const Assessed noisy =
            SearchAndAssess(ModelRun(SyntheticProfile(12, truth, 100, 0.02), 100));
        for (const Assessed* fit : {&clean, &noisy}) {
            ASSERT_TRUE(fit->quality.interval) << truth;
            const FactorInterval& interval = *fit->quality.interval;
            EXPECT_LE(interval.low, truth) << truth;
            EXPECT_GE(interval.high, truth) << truth;
            EXPECT_LT(interval.low, fit->factor);
            EXPECT_GT(interval.high, fit->factor);
            EXPECT_FALSE(interval.lowOpen || interval.highOpen) << truth;
            EXPECT_EQ(fit->quality.rangeEnd, RangeEnd::None);
        }
        const double cleanWidth = clean.quality.interval->high - clean.quality.interval->low;
        const double noisyWidth = noisy.quality.interval->high - noisy.quality.interval->low;
        EXPECT_GT(noisyWidth, 3 * cleanWidth) << truth;
        EXPECT_GT(noisy.quality.rmsMisfit, 5 * clean.quality.rmsMisfit) << truth;
    }
}

TEST(FitQuality, LeavesTheFittedCellsAndReportsTheMisfitAtTheReportedFactor)
{
    TFitRun run = ModelRun(SyntheticProfile(10, 0.5, 100, 0.01), 100);
    int draws = 0;
    run.OnDrawGraph = [&draws](const TFitRun&) { ++draws; };
    GoldenSectionSearch(run);
    const TFitRun afterSearch = run;
    draws = 0;

    const FitQuality quality = AssessFit(run);
    EXPECT_EQ(run.C, afterSearch.C) << "the fitted file's cells must stay those of the search";
    EXPECT_EQ(run.D, afterSearch.D);
    EXPECT_EQ(draws, 0) << "the assessment draws nothing";

    TFitRun probe = afterSearch;
    probe.OnDrawGraph = nullptr;
    const double sumOfSquares = -F(probe, ReportedFactor(afterSearch));
    EXPECT_DOUBLE_EQ(quality.rmsMisfit, std::sqrt(sumOfSquares / 10));

    // The interval ends sit on the F-test bound: just inside them the sum of squares is
    // below it, just outside above.
    const double bound = sumOfSquares * (1 + FQuantileOneNumeratorDf(0.95, 9) / 9);
    ASSERT_TRUE(quality.interval);
    EXPECT_GT(-F(probe, quality.interval->low), bound);
    EXPECT_LT(-F(probe, quality.interval->low + 2e-4), bound);
    EXPECT_GT(-F(probe, quality.interval->high), bound);
    EXPECT_LT(-F(probe, quality.interval->high - 2e-4), bound);
}

TEST(FitQuality, FactorAtAnEndOfTheRangeIsFlaggedAndItsIntervalOpen)
{
    struct Case {
        const char* name;
        TFitRun run;
        RangeEnd end;
    };
    const std::vector<double> worked = {0.044, 0.081, 0.158, 0.276, 0.425,
                                        0.585, 0.730, 0.841, 0.913, 0.948};
    const Case cases[] = {
        {"made at 0.05, below the range", ModelRun(SyntheticProfile(10, 0.05, 100), 100),
         RangeEnd::Lower},
        {"made at 1.6, above the range", ModelRun(SyntheticProfile(10, 1.6, 100), 100),
         RangeEnd::Upper},
        {"zero hours: every factor alike", ModelRun(worked, 0), RangeEnd::Upper},
        {"the step the wrong way round", ModelRun(worked, 100, true), RangeEnd::Upper},
    };
    for (const Case& c : cases) {
        const Assessed fit = SearchAndAssess(c.run);
        EXPECT_EQ(fit.quality.rangeEnd, c.end) << c.name;
        ASSERT_TRUE(fit.quality.interval) << c.name;
        if (c.end == RangeEnd::Lower) {
            EXPECT_TRUE(fit.quality.interval->lowOpen) << c.name;
            EXPECT_EQ(fit.quality.interval->low, kLowestFactor) << c.name;
        } else {
            EXPECT_TRUE(fit.quality.interval->highOpen) << c.name;
            EXPECT_EQ(fit.quality.interval->high, kHighestFactor) << c.name;
        }
    }
}

TEST(FitQuality, RangeEndMeansWithinTheSearchAccuracy)
{
    const std::pair<double, RangeEnd> cases[] = {
        {0.1, RangeEnd::Lower}, {0.1009, RangeEnd::Lower}, {0.1011, RangeEnd::None},
        {0.5, RangeEnd::None},  {1.0989, RangeEnd::None},  {1.0991, RangeEnd::Upper},
        {1.1, RangeEnd::Upper},
    };
    for (const auto& [factor, end] : cases) {
        EXPECT_EQ(FactorAtRangeEnd(factor, SearchRange{}, 0.001), end) << factor;
    }
}

TEST(FitQuality, NoIntervalBelowThreeValues)
{
    for (const int slices : {1, 2}) {
        const Assessed fit = SearchAndAssess(ModelRun(SyntheticProfile(slices, 0.5, 5, 0.01), 5));
        EXPECT_FALSE(fit.quality.interval) << slices;
        EXPECT_TRUE(std::isfinite(fit.quality.rmsMisfit));
    }
    const Assessed three = SearchAndAssess(ModelRun(SyntheticProfile(3, 0.5, 5, 0.01), 5));
    EXPECT_TRUE(three.quality.interval);
}

TEST(MisfitBound, AddsTheScatterOrTheRoundingWhicheverIsLarger)
{
    const double f9 = FQuantileOneNumeratorDf(0.95, 9);
    const struct {
        const char* name;
        double best;
        int n;
        double unit;
        double bound;
    } cases[] = {
        {"scatter", 0.009, 10, 0.001, 0.009 * (1 + f9 / 9)},
        {"exact fit of three-decimal data", 0.0, 10, 0.001, f9 * 1e-6 / 12},
        {"scatter below the rounding", 1e-8, 10, 0.001, 1e-8 + f9 * 1e-6 / 12},
        {"values known exactly", 1e-8, 10, 0.0, 1e-8 * (1 + f9 / 9)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MisfitBound(c.best, c.n, c.unit), c.bound, c.bound * 1e-12) << c.name;
    }
    EXPECT_TRUE(std::isinf(MisfitBound(0.01, 1, 0.001))) << "one value has no scatter to measure";
    EXPECT_GE(kLargestQuantileFromThreeValues, FQuantileOneNumeratorDf(0.95, 2));
    EXPECT_LT(kLargestQuantileFromThreeValues, FQuantileOneNumeratorDf(0.95, 2) * (1 + 1e-4));
}

TEST(FitQuality, RoundedDataThatReadMostlyZeroOrOneKeepAnInterval)
{
    // One hour: the step has spread over a fraction of a slice, so rounded to three decimals
    // most of the slices read exactly 0 or 1 and the model fits the rest almost exactly. With
    // the values taken as exact, the interval shrinks to a sliver that misses the true
    // factor; with their rounding counted as scatter it holds it.
    constexpr double kTrueFactor = 0.5;
    for (const int slices : {5, 11}) {
        std::vector<double> rounded = SyntheticProfile(slices, kTrueFactor, 1);
        for (double& value : rounded) {
            value = std::round(value * 1000) / 1000;
        }
        TFitRun threeDecimals = ModelRun(rounded, 1);
        threeDecimals.MeasuredUnit = 0.001;
        const Assessed bare = SearchAndAssess(ModelRun(rounded, 1));
        const Assessed counted = SearchAndAssess(threeDecimals);
        ASSERT_TRUE(bare.quality.interval && counted.quality.interval);
        EXPECT_GT(bare.quality.interval->low, kTrueFactor) << slices << " slices, the fault";
        EXPECT_LT(counted.quality.interval->low, kTrueFactor) << slices << " slices";
        EXPECT_GT(counted.quality.interval->high, kTrueFactor) << slices << " slices";
    }
}

} // namespace
} // namespace tavrel
