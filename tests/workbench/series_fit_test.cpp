// The workbench fits the bytes it holds through the batch's own entry: the same numbers as a
// fit of the file on the disk, a shared factor over the lab series, and a stop honoured.
#include "file_bytes.h"
#include "fit_file.h"
#include "held_sources.h"
#include "lab_mortar.h"
#include "series_fit.h"
#include "stop_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tavrel::workbench {
namespace {

using tavrel::testing::ReadBytes;

// Hands FitSeries a series of specimens whose bytes are already in memory and checks the reports,
// which come back in specimen order. The cases are built from lab specimens A and C. Two tests
// also call cli::FitOneFile with the inputs FittedInputs makes of a specimen and the series model:
// one reads the disk as a reference, the other reads through HeldSources.
const std::filesystem::path kLab = TAVREL_LAB_EXAMPLES;

// Leaves the series model at its default, so a test sets only what it is about.
Series SeriesOf(std::vector<Specimen> specimens, bool shareFactor = false)
{
    Series series;
    series.specimens = std::move(specimens);
    series.shareFactor = shareFactor;
    return series;
}

// Specimen A of the lab series, as the lab README fits it.
Specimen MortarA()
{
    return tavrel::testing::MortarA(kLab);
}

Specimen MortarC()
{
    Specimen specimen;
    specimen.source.bytes = ReadBytes(kLab / "mortar-C.csv"); // pasted: no origin
    // A bare name, not a path under kLab: the bytes are already held, so nothing has to be opened
    // by it.
    specimen.inputs.file = "mortar-C.csv";
    specimen.inputs.hours = 120;
    specimen.inputs.temperature = 10;
    TableReading table;
    table.request.columns.value = "Cl (mass %)";
    table.request.columns.thickness = "Thickness (mm)";
    specimen.inputs.measured.table = table;
    specimen.inputs.measured.levels = ConcentrationLevels{.high = 3.2, .low = 0.05};
    specimen.inputs.measured.specimenLength = 40;
    return specimen;
}

TEST(SeriesFit, HeldBytesFitAsTheFileOnTheDiskDoes)
{
    Series series = SeriesOf({MortarA()});
    const auto reports = FitSeries(series);
    ASSERT_EQ(reports.size(), 1U);
    ASSERT_TRUE(reports[0].Fitted()) << reports[0].error.value_or("");

    FitInputs fromDisk = FittedInputs(series.specimens[0], series.model);
    // The origin replaces the name because this call gets no HeldSources and must open the file
    // itself.
    fromDisk.file = series.specimens[0].source.origin;
    cli::FileOutputs outputs;
    outputs.stage = true;
    outputs.forReport = true;
    const cli::FileReport disk = cli::FitOneFile(fromDisk, outputs);
    ASSERT_TRUE(disk.Fitted()) << disk.error.value_or("");
    EXPECT_EQ(reports[0].resultText, disk.resultText);
    // The literal pins the number itself; comparing the two fits alone would still pass if both
    // drifted together.
    EXPECT_EQ(reports[0].resultText, "Tortuosity = 0.351");
    EXPECT_EQ(reports[0].sha256, disk.sha256);
    EXPECT_TRUE(reports[0].plot.has_value());
    EXPECT_TRUE(reports[0].staged.empty()) << "nothing is written, nor staged to be";
}

TEST(SeriesFit, TheSeriesModelOverridesTheSpecimens)
{
    Series series = SeriesOf({MortarA()});
    // Only the specimen asks for Cell. The series model keeps its default, so "continuous" in the
    // plot's conditions shows which of the two won.
    series.specimens[0].inputs.model.kind = ModelKind::Cell;
    const auto reports = FitSeries(series);
    ASSERT_TRUE(reports[0].Fitted()) << reports[0].error.value_or("");
    ASSERT_TRUE(reports[0].plot.has_value());
    EXPECT_NE(reports[0].plot->conditions.find("continuous"), std::string::npos);
}

TEST(SeriesFit, ExcludedRowsLeaveTheFit)
{
    Series series = SeriesOf({MortarA()});
    const auto all = FitSeries(series);
    // These are row numbers of the table, not positions among the values. Both rows hold a value,
    // so the count must fall by exactly two.
    series.specimens[0].inputs.measured.table->request.excludeRows = {4, 5};
    const auto fewer = FitSeries(series);
    ASSERT_TRUE(fewer[0].Fitted()) << fewer[0].error.value_or("");
    ASSERT_TRUE(all[0].valueCount && fewer[0].valueCount);
    EXPECT_EQ(*fewer[0].valueCount, *all[0].valueCount - 2);
    // Each value is named by its row, so a click on a point can name the row to leave out.
    ASSERT_EQ(all[0].rows.size(), static_cast<std::size_t>(*all[0].valueCount));
    // Row 4 has to be present in the full fit first, or its absence from the second would prove
    // nothing.
    EXPECT_NE(std::find(all[0].rows.begin(), all[0].rows.end(), 4U), all[0].rows.end());
    EXPECT_EQ(std::find(fewer[0].rows.begin(), fewer[0].rows.end(), 4U), fewer[0].rows.end());
}

TEST(SeriesFit, ASharedFactorSpansTheSeries)
{
    Series series = SeriesOf({MortarA(), MortarC()}, true);
    const auto reports = FitSeries(series);
    ASSERT_EQ(reports.size(), 2U);
    for (const auto& report : reports) {
        ASSERT_TRUE(report.Fitted()) << report.error.value_or("");
        ASSERT_TRUE(report.shared.has_value());
        EXPECT_NEAR(report.shared->series.factor, 0.35, 0.01);
    }
    // Compared exactly: two separate fits could also land within 0.01 of 0.35, but a shared factor
    // is one number.
    EXPECT_EQ(reports[0].factor, reports[1].factor);
}

TEST(SeriesFit, AStopFromTheWatchEndsEachFitAsStopped)
{
    Series series = SeriesOf({MortarA(), MortarC()});
    // The exception thrown at a probe must not leave FitSeries: both specimens still get a report,
    // marked stopped and without a factor.
    const SeriesFitWatch watch{.probed = [](const TFitRun&) { throw RunStopped(); }};
    const auto reports = FitSeries(series, watch);
    ASSERT_EQ(reports.size(), 2U);
    for (const auto& report : reports) {
        EXPECT_TRUE(report.stopped);
        EXPECT_FALSE(report.factor.has_value());
    }
}

TEST(SeriesFit, AProfileTheWorkbenchDoesNotHoldIsAnError)
{
    Series series = SeriesOf({MortarA()});
    FitInputs inputs = FittedInputs(series.specimens[0], series.model);
    // Everything but the name stays valid, so the failure can come only from the held sources not
    // knowing it.
    inputs.file = "elsewhere.csv";
    HeldSources held(series);
    cli::FileOutputs outputs;
    outputs.stage = true;
    const cli::FileReport report = cli::FitOneFile(inputs, outputs, held);
    ASSERT_FALSE(report.Fitted());
    EXPECT_NE(report.error->find("elsewhere.csv"), std::string::npos);
}

} // namespace
} // namespace tavrel::workbench
