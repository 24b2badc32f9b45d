// The runner fits on its own thread and answers only the latest request: an earlier one is
// cancelled, and a cancelled fit ends with Cancelled, never with a late Finished.
#include "file_bytes.h"
#include "fit_runner.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

namespace tavrel::workbench {
namespace {

const std::filesystem::path kExamples = TAVREL_EXAMPLES;

// The batch example's specimens under the cell model, slow enough to be caught under way.
Series CellSeries(int copies)
{
    Series series;
    series.model.kind = ModelKind::Cell;
    for (int i = 0; i < copies; ++i) {
        Specimen specimen;
        specimen.source.bytes = tavrel::testing::ReadBytes(kExamples / "profile.txt");
        specimen.inputs.file = "profile " + std::to_string(i) + ".txt";
        series.specimens.push_back(specimen);
    }
    return series;
}

TEST(FitRunner, TheLatestRequestIsTheOneAnswered)
{
    FitRunner runner;
    QSignalSpy finished(&runner, &FitRunner::Finished);
    QSignalSpy cancelled(&runner, &FitRunner::Cancelled);
    const std::uint64_t first = runner.Start(CellSeries(40));
    const std::uint64_t second = runner.Start(CellSeries(1));
    ASSERT_TRUE(finished.wait(20000));
    ASSERT_EQ(finished.count(), 1);
    const auto fitted = finished.at(0).at(0).value<std::shared_ptr<FittedSeries>>();
    EXPECT_EQ(fitted->request, second);
    ASSERT_EQ(fitted->reports.size(), 1U);
    EXPECT_TRUE(fitted->reports.front().Fitted());
    // The first was either never begun or stopped under way; it never finishes.
    for (const QList<QVariant>& signal : cancelled) {
        EXPECT_EQ(signal.at(0).value<std::uint64_t>(), first);
    }
}

TEST(FitRunner, ACancelledFitEndsWithCancelled)
{
    FitRunner runner;
    QSignalSpy finished(&runner, &FitRunner::Finished);
    QSignalSpy cancelled(&runner, &FitRunner::Cancelled);
    QSignalSpy progress(&runner, &FitRunner::Progress);
    runner.Start(CellSeries(400));
    ASSERT_TRUE(progress.wait(20000)); // under way
    runner.Cancel();
    ASSERT_TRUE(cancelled.wait(20000));
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(runner.Running());
}

} // namespace
} // namespace tavrel::workbench
