// The runner fits on its own thread and answers only the latest request: an earlier one is
// cancelled, and a cancelled fit ends with Cancelled, never with a late Finished.
#include "file_bytes.h"
#include "fit_runner.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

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

std::shared_ptr<FittedSeries> FittedOf(const QList<QVariant>& signal)
{
    return signal.at(0).value<std::shared_ptr<FittedSeries>>();
}

// A fit that ends before the next request arrives is answered as well, and before it: on a
// fast machine even a long series may. What never comes is a late answer to an earlier one.
TEST(FitRunner, TheLatestRequestIsTheOneAnswered)
{
    FitRunner runner;
    QSignalSpy finished(&runner, &FitRunner::Finished);
    QSignalSpy cancelled(&runner, &FitRunner::Cancelled);
    Series latest = CellSeries(1); // made first, so that the two requests follow at once
    const std::uint64_t first = runner.Start(CellSeries(400));
    const std::uint64_t second = runner.Start(std::move(latest));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !finished.isEmpty() && FittedOf(finished.last())->request == second; },
        20000));
    const auto fitted = FittedOf(finished.last());
    ASSERT_EQ(fitted->reports.size(), 1U);
    EXPECT_TRUE(fitted->reports.front().Fitted());
    ASSERT_LE(finished.count(), 2);
    if (finished.count() == 2) {
        EXPECT_EQ(FittedOf(finished.first())->request, first);
        EXPECT_TRUE(cancelled.isEmpty()) << "the first both finished and was cancelled";
    }
    // Otherwise the first was either never begun or stopped under way.
    for (const QList<QVariant>& signal : cancelled) {
        EXPECT_EQ(signal.at(0).value<std::uint64_t>(), first);
    }
    QCoreApplication::processEvents(); // a late answer to the first would arrive here
    EXPECT_EQ(FittedOf(finished.last())->request, second);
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
