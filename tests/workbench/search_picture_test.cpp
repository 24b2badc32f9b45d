// The live picture of a search, copied out of the run at each probe of a real fit: the
// measured values and their places as the finished plot has them, the trial profile on
// the model's grid, and a factor inside the searched range.
#include "lab_mortar.h"
#include "search_picture.h"
#include "series_fit.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrel::workbench {
namespace {

TEST(SearchPicture, EachProbeShowsTheMeasuredValuesAsTheFinishedPlotDoes)
{
    Series series;
    series.specimens = {testing::MortarA(TAVREL_LAB_EXAMPLES)};
    std::vector<SearchPicture> probes;
    SeriesFitWatch watch;
    watch.probed = [&probes](const TFitRun& run) { probes.push_back(SearchPictureOf(run)); };
    const std::vector<cli::FileReport> reports = FitSeries(series, watch);
    ASSERT_TRUE(reports.at(0).Fitted()) << reports[0].error.value_or("");
    const cli::PlotInput& plot = reports[0].plot.value();
    ASSERT_GE(probes.size(), 10U); // a golden-section search probes some 17 factors

    for (const SearchPicture& probe : probes) {
        EXPECT_EQ(probe.measured, plot.measured);
        // The cracked slice is left out: the others are drawn at their middles.
        EXPECT_EQ(probe.measuredAt, plot.measuredAt);
        EXPECT_EQ(probe.trial.size(), plot.fitted.size());
        EXPECT_DOUBLE_EQ(probe.cellWidth, plot.cellWidth);
        EXPECT_GE(probe.factor, kLowestFactor);
        EXPECT_LE(probe.factor, kHighestFactor);
    }
    // The probes try different factors, and so draw different profiles.
    EXPECT_NE(probes.front().factor, probes.back().factor);
    EXPECT_NE(probes.front().trial, probes.back().trial);

    const cli::PlotInput live =
        PlotOfSearch(probes.back(), "mortar-A.csv", "trial", plot.positionUnit);
    EXPECT_EQ(live.fitted, probes.back().trial);
    EXPECT_TRUE(live.residuals.empty());
    ASSERT_TRUE(live.positionUnit.has_value());
    EXPECT_EQ(live.positionUnit->name, plot.positionUnit->name);
    ASSERT_TRUE(live.levels.has_value());
    EXPECT_DOUBLE_EQ(live.levels->high, 3.2);
}

} // namespace
} // namespace tavrel::workbench
