// What a batch reports beside its result lines: the summary CSV, the same records as JSON
// lines, and the SVG plots, rendered by rsvg-convert to check what a reader would see.
#include "csv_rows.h"
#include "file_bytes.h"
#include "fit_notes.h"
#include "png_picture.h"
#include "scratch_dir.h"
#include "svg_plot.h"
#include "tavrel_fit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

// Runs tavrel-fit in process on small batches in a scratch folder and checks what they leave
// behind. The summary tests parse the CSV and hold the JSON lines against it, field by field. The
// plot tests turn an SVG into a PNG through Render, then look for coloured pixels where a
// PlotFrame places the data, and are skipped where rsvg-convert is absent. File names are relative
// to the scratch folder, so a ScratchDir must exist before a batch is run and must outlive the
// reading of its results.
std::string FitBatch(const std::vector<std::string>& arguments, int expectedExit)
{
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunTavrelFit(arguments, NumberFormat{}, out, err), expectedExit) << err.str();
    return out.str();
}

// The order here fixes the column numbers the tests use: 0 is the file, 5 to 12 run from n to the
// note, 13 is the error and 23 the last column.
const char* const kHeader =
    "file,solute,hours,temperature,direction,n,factor,free_solution_coefficient,"
    "effective_coefficient,rms_misfit,interval_low,interval_high,note,error,model,"
    "slice_length_cm,effective_coefficient_m2_s,temperature_law,"
    "free_solution_coefficient_m2_s,level_high,level_low,sheet,header_row,columns\r\n";

class Summary : public ::testing::Test {
protected:
    // Two files hold the same full profile, one under a name whose comma and quotes the CSV must
    // quote. The third has too few values for an interval, and the last fails on its second line,
    // so a batch of all four exits with 1.
    Summary()
    {
        dir.Write("good.txt", kWorkedExample);
        dir.Write("a,b \"q\".txt", kWorkedExample);
        dir.Write("two.txt", "0.49\n0.51\n");
        dir.Write("bad.txt", "0.5\nx\n");
    }
    const std::vector<std::string> files = {"good.txt", "a,b \"q\".txt", "two.txt", "bad.txt"};
    ScratchDir dir;
};

TEST_F(Summary, CsvHoldsOneRecordPerFile)
{
    std::vector<std::string> arguments = files;
    arguments.insert(arguments.end(), {"--summary", "summary.csv", "--temperature", "37.5"});
    FitBatch(arguments, 1);
    const std::string text = ReadBytes("summary.csv");
    ASSERT_TRUE(text.starts_with(kHeader));
    const auto rows = ParseCsv(text);
    ASSERT_EQ(rows.size(), 5U);
    for (const auto& row : rows) {
        // Asserted rather than expected, because the checks below index the columns by fixed
        // numbers.
        ASSERT_EQ(row.size(), 24U) << row[0];
    }

    for (const std::size_t fitted : {1U, 2U}) {
        const auto& row = rows[fitted];
        EXPECT_EQ(row[0], files[fitted - 1]);
        // Columns 1 to 6, compared as text so that the trailing zero of 0.480 counts.
        EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.begin() + 7),
                  (std::vector<std::string>{"NaCl", "100", "37.5", "ascending", "10", "0.480"}));
        const double d0 = std::stod(row[7]);
        // The linear law scales 0.054 by absolute temperature: 310.7 / 298.2 × 0.054 = 0.05626.
        // The same data need the same effective coefficient, so the factor drops from 0.500 at 25
        // °C to 0.500 / 1.0419 = 0.480.
        EXPECT_NEAR(d0, (37.5 + 273.2) / 298.2 * 0.054, 1e-6);
        // The margin covers a factor rounded to three decimals, which can be off by 0.0005.
        EXPECT_NEAR(std::stod(row[8]) / d0, 0.480, 0.0006) << "effective = factor × D0";
        EXPECT_GT(std::stod(row[9]), 0.0);
        EXPECT_LT(std::stod(row[9]), 0.05);
        EXPECT_LT(std::stod(row[10]), 0.480);
        EXPECT_GT(std::stod(row[11]), 0.480);
        EXPECT_EQ(row[12], "");
        EXPECT_EQ(row[13], "");
        EXPECT_EQ(row[14], "cell");
        EXPECT_EQ(row[15], "1");
        // Both printed to six significant digits.
        EXPECT_NEAR(std::stod(row[16]) / (std::stod(row[8]) * 1e-4 / 3600), 1.0, 1e-5) << "in m²/s";
        EXPECT_EQ(row[17], "linear");
        // From cm²/h to m²/s: 1e-4 for the area, 3600 for the hour, so 0.05626 becomes about
        // 1.563e-9.
        EXPECT_NEAR(std::stod(row[18]) / (d0 * 1e-4 / 3600), 1.0, 1e-5) << "D0 in m²/s";
    }

    const auto& two = rows[3];
    EXPECT_EQ(two[5], "2");
    EXPECT_FALSE(two[6].empty());
    // The two fields joined are empty just when both are.
    EXPECT_EQ(two[10] + two[11], "") << "no interval for two values";
    EXPECT_EQ(two[12], "no interval for fewer than three values");

    const auto& bad = rows[4];
    // A failed file leaves its results blank, from n to the note; the loop stops short of column
    // 13, which holds the message.
    for (std::size_t column = 5; column <= 12; ++column) {
        EXPECT_EQ(bad[column], "") << "column " << column;
    }
    EXPECT_EQ(bad[13], "\"x\" is an invalid float");
    EXPECT_EQ(bad[16], "");
}

TEST_F(Summary, JsonLinesCarryTheSameRecords)
{
    std::vector<std::string> arguments = files;
    arguments.insert(arguments.end(), {"--summary", "summary.csv", "--json"});
    // One run writes the CSV and prints the JSON, so both describe the same fits.
    const std::string out = FitBatch(arguments, 1);
    const auto rows = ParseCsv(ReadBytes("summary.csv"));
    std::istringstream lines(out);
    std::string line;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_TRUE(std::getline(lines, line));
        const auto record = nlohmann::json::parse(line);
        for (std::size_t column = 0; column < rows[0].size(); ++column) {
            const std::string& name = rows[0][column];
            const std::string& csv = rows[r][column];
            // Reading a missing key of a const JSON object is undefined, so the test must stop
            // here if the name is absent.
            ASSERT_TRUE(record.contains(name)) << name;
            if (csv.empty()) {
                EXPECT_TRUE(record[name].is_null()) << name << " of " << rows[r][0];
            } else if (record[name].is_number()) {
                // Compared as numbers, since the CSV's "0.500" is 0.5 in JSON.
                EXPECT_EQ(record[name].get<double>(), std::stod(csv)) << name;
            } else {
                EXPECT_EQ(record[name], csv) << name;
            }
        }
        // The two open flags have no CSV column. They are booleans where there is an interval,
        // which two.txt and bad.txt lack.
        const bool hasInterval = !rows[r][10].empty();
        EXPECT_EQ(record["interval_low_open"].is_boolean(), hasInterval);
        EXPECT_EQ(record["interval_high_open"].is_boolean(), hasInterval);
    }
    // The tally that ends a plain batch, such as "0 fitted, 2 failed", must not follow the
    // records.
    EXPECT_FALSE(std::getline(lines, line)) << "JSON lines only: " << line;
}

TEST_F(Summary, FactorAtTheRangeEndIsNotedAndItsIntervalOpen)
{
    // The example rises along the specimen, so fitting it as descending drives the factor to its
    // upper limit. That earns notes but is no failure: the exit code stays 0.
    const std::string out = FitBatch({"good.txt", "--json", "--descending"}, 0);
    const auto record = nlohmann::json::parse(out);
    EXPECT_EQ(record["factor"], 1.1);
    EXPECT_EQ(record["direction"], "descending");
    EXPECT_EQ(record["interval_high"], 1.1);
    EXPECT_EQ(record["interval_high_open"], true);
    EXPECT_EQ(record["interval_low_open"], false);
    EXPECT_EQ(record["note"], "the measured profile runs against the initial step: try the other "
                              "direction; RMS misfit above 0.1: the model does not describe "
                              "these data; " +
                                  RangeEndNote(RangeEnd::Upper) +
                                  "; interval open above: it reaches 1.1");
}

using tavrel::testing::Picture;

bool NotWhite(int r, int g, int b)
{
    return !White(r, g, b);
}

// The picture rsvg-convert draws of an SVG.
Picture Render(const fs::path& svg)
{
    const fs::path png = fs::path(svg).replace_extension(".png");
    // The quotes keep a path with a space, such as "figures/run 1", one argument of the shell.
    const std::string command = "rsvg-convert -o '" + png.string() + "' '" + svg.string() + "'";
    // ASSERT macros need a function returning void, so a failed conversion is recorded and the
    // reading below still runs.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::optional<Picture> picture = tavrel::testing::ReadPng(png);
    if (!picture) {
        ADD_FAILURE() << "not a PNG: " << png;
        return {};
    }
    return *picture;
}

class Plot : public ::testing::Test {
protected:
    // A skip in SetUp keeps the test body from running; one in the constructor would not.
    void SetUp() override
    {
        if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
            GTEST_SKIP()
                << "rsvg-convert (librsvg2-bin) is not installed: run scripts/install-deps test";
        }
    }
};

TEST_F(Plot, PointsAreBlackAndTheFitRedWhereTheAxesPutThem)
{
    const ScratchDir dir;
    cli::PlotInput input;
    input.title = "odd & <name>.txt";
    input.captions = {"Tortuosity = 0.500", "a note"};
    // Each value and its mirror 1 - value lie 0.8 apart, with the flat fit halfway, so a flipped
    // axis cannot pass unseen.
    input.measured = {0.9, 0.9, 0.9, 0.1, 0.1, 0.1};
    input.fitted = std::vector<double>(12, 0.5); // a flat fit at one half
    dir.Write("plot.svg", cli::SvgPlot(input));

    const Picture picture = Render(dir.Path() / "plot.svg");
    ASSERT_EQ(picture.width, static_cast<std::uint32_t>(cli::kPlotWidth));
    ASSERT_EQ(picture.height, static_cast<std::uint32_t>(cli::kPlotHeight));
    const cli::PlotFrame frame = cli::FrameFor(6);
    for (std::size_t i = 0; i < input.measured.size(); ++i) {
        // Value i sits in the middle of slice i: the six points stand at 0.5 to 5.5.
        const double x = frame.X(static_cast<double>(i) + 0.5);
        EXPECT_TRUE(Near(picture, x, frame.Y(input.measured[i]), 1, Black)) << "point " << i;
        // Where the point would be on a flipped axis there is nothing.
        EXPECT_TRUE(Near(picture, x, frame.Y(1 - input.measured[i]), 2, White)) << "point " << i;
    }
    for (const double position : {0.3, 1.0, 2.0, 4.0, 5.0, 5.7}) {
        EXPECT_TRUE(Near(picture, frame.X(position), frame.Y(0.5), 1, Red)) << position;
        EXPECT_FALSE(Near(picture, frame.X(position), frame.Y(0.7), 3, Red)) << position;
    }
    // Ticks and labels below the axis and left of it.
    EXPECT_TRUE(Near(picture, frame.X(3), frame.Y(0) + 18, 6, NotWhite)) << "x tick label";
    EXPECT_TRUE(Near(picture, frame.X(0) - 14, frame.Y(1), 6, NotWhite)) << "y tick label";
}

TEST_F(Plot, EveryTextIsEscapedAndACrowdedPlotRendersAsItsSceneSaysIt)
{
    const ScratchDir dir;
    cli::PlotInput input;
    input.title = "a<b & \"c\" 'd'.txt";
    input.conditions = "cell model, 100 h, 25 °C";
    input.captions = {"Tortuosity = 0.500 <&>",
                      "D0 = 1.50e-09 m²/s at 25 °C (linear law)",
                      "a note with \"quotes\" & <angles>",
                      std::string(300, 'w'),
                      "x < y & z",
                      "one more note"};
    input.plainCaptions = 2;
    // The second and fourth values, 1.4 and -0.3, lie off the scale, so markers are expected at
    // positions 1.5 and 3.5.
    input.measured = {0.1, 1.4, 0.5, -0.3, 0.9};
    input.fitted = std::vector<double>(10, 0.5);
    input.positionUnit = cli::PositionUnit{"mm", 4};
    const cli::PlotScene scene = cli::SceneOf(input);
    const std::string svg = cli::SvgPlot(scene);
    // Every plain text as it stands, and those with XML's special characters escaped.
    for (const cli::PlotPrimitive& primitive : scene.primitives) {
        const auto* text = std::get_if<cli::PlotText>(&primitive.shape);
        // Texts with special characters are left to the list below; the surrounding tags make the
        // match cover the whole element.
        if (text != nullptr && text->text.find_first_of("&<>\"") == std::string::npos) {
            EXPECT_NE(svg.find(">" + text->text + "</text>"), std::string::npos) << text->text;
        }
    }
    for (const char* escaped :
         {"a&lt;b &amp; &quot;c&quot; 'd'.txt", ">Tortuosity = 0.500 &lt;&amp;&gt;</text>",
          ">a note with &quot;quotes&quot; &amp; &lt;angles&gt;</text>",
          ">x &lt; y &amp; z</text>"}) {
        EXPECT_NE(svg.find(escaped), std::string::npos) << escaped;
    }
    EXPECT_EQ(svg.find("a<b"), std::string::npos);
    EXPECT_EQ(svg.find("\"c\""), std::string::npos);
    dir.Write("crowded.svg", svg);

    const Picture picture = Render(dir.Path() / "crowded.svg");
    ASSERT_EQ(picture.width, static_cast<std::uint32_t>(scene.width));
    ASSERT_EQ(picture.height, static_cast<std::uint32_t>(scene.height));
    const cli::PlotFrame& frame = scene.frame;
    // The markers of the two values beyond the axis, just inside its top and bottom edges.
    EXPECT_TRUE(Near(picture, frame.X(1.5), frame.top + 6, 1, Black));
    EXPECT_TRUE(Near(picture, frame.X(3.5), frame.top + frame.height - 6, 1, Black));
    // The values on the scale keep their points.
    EXPECT_TRUE(Near(picture, frame.X(2.5), frame.Y(0.5), 1, Black));
}

TEST_F(Plot, BatchDrawsEachFitInThePlotFolder)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    dir.Write("late.txt", kWorkedExample);
    // The test does not create the plot folder, and its name holds a space.
    FitBatch({"profile.txt", "late.txt", "--plot", "figures/run 1"}, 0);
    for (const char* name : {"profile", "late"}) {
        const fs::path svg = dir.Path() / "figures/run 1" / (std::string(name) + ".svg");
        ASSERT_TRUE(fs::exists(svg)) << svg;
        const std::string text = ReadBytes(svg);
        EXPECT_NE(text.find(std::string(name) + ".txt: cell model, 100 h, 25 °C</text>"),
                  std::string::npos);
        EXPECT_NE(text.find("Tortuosity = 0.500, 95 % interval 0.498 to 0.501, RMS misfit "),
                  std::string::npos);

        const Picture picture = Render(svg);
        const cli::PlotFrame frame = cli::FrameFor(10);
        // The worked example's values, each looked for at the middle of its slice.
        const double measured[] = {0.044, 0.081, 0.158, 0.276, 0.425,
                                   0.585, 0.730, 0.841, 0.913, 0.948};
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(Near(picture, frame.X(i + 0.5), frame.Y(measured[i]), 1, Black)) << i;
        }
        // The fitted curve passes close to the points: red right beside the first one.
        EXPECT_TRUE(Near(picture, frame.X(0.25), frame.Y(0.040), 2, Red));
    }
}

} // namespace
} // namespace tavrel::testing
