// Measured tables as a lab keeps them, fitted through tavrel-fit in process: every layout
// gives the factor of the plain file it stands for, uneven slices made by the exact model fit
// back, raw concentrations with their levels fit as the normalised values do, and every bad
// table is refused with its place named and nothing written.
#include "delimited_text.h"
#include "exact_profile.h"
#include "exact_slice_averages.h"
#include "in_process_fit.h"
#include "scratch_dir.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tavrel::ExactSliceAverages;
using tavrel::SliceSpan;
using tavrel::SliceSpans;
using tavrel::testing::FitWith;
using tavrel::testing::InProcessOutput;
using tavrel::testing::kWorkedExample;
using tavrel::testing::ScratchDir;

// The worked example's ten values, one per slice of 1 cm.
const std::array<const char*, 10> kValues = {"0.044", "0.081", "0.158", "0.276", "0.425",
                                             "0.585", "0.730", "0.841", "0.913", "0.948"};

// Rows built from the values: `row(i, value)` gives line i (from 0).
template <typename Row> std::string Lines(const std::string& head, Row row)
{
    std::string text = head;
    for (std::size_t i = 0; i < kValues.size(); ++i) {
        text += row(i, std::string(kValues[i]));
    }
    return text;
}

std::string WithComma(std::string text)
{
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string Number(double value)
{
    std::array<char, 32> buffer{};
    return {buffer.data(), std::to_chars(buffer.data(), buffer.end(), value).ptr};
}

struct Layout {
    const char* name;
    std::string table;
    std::vector<std::string> options;
};

std::vector<Layout> Layouts()
{
    const auto mm = [](std::size_t i) { return Number(10.0 * static_cast<double>(i)); };
    return {
        {"one column without a header, a blank last line",
         Lines("", [](std::size_t, const std::string& v) { return v + "\n"; }) + "\n",
         {"--table"}},
        {"a header and two numeric columns, comma",
         Lines("slice,Cl\n",
               [](std::size_t i, const std::string& v) {
                   return std::to_string(i + 1) + "," + v + "\n";
               }),
         {"--value-column", "cl"}},
        {"semicolons and decimal commas, found",
         Lines("slice;Cl\n",
               [](std::size_t i, const std::string& v) {
                   return std::to_string(i + 1) + ";" + WithComma(v) + "\n";
               }),
         {"--value-column", "2"}},
        {"tabs, a byte-order mark, quotes and CR LF",
         Lines("\xEF\xBB\xBF\"Cl\"\t\"remark\"\r\n",
               [](std::size_t, const std::string& v) {
                   return "\"" + v + "\"\t\"a, \"\"b\"\"\"\r\n";
               }),
         {"--value-column", "Cl"}},
        {"comment lines",
         Lines("# specimen 7\nCl\n",
               [](std::size_t, const std::string& v) { return v + "\n# -\n"; }),
         {"--table"}},
        {"faces in mm",
         Lines("from,to,Cl\n",
               [&mm](std::size_t i, const std::string& v) {
                   return mm(i) + "," + mm(i + 1) + "," + v + "\n";
               }),
         {"--from-column", "from", "--to-column", "to", "--value-column", "Cl"}},
        {"midpoints and thicknesses in cm",
         Lines("depth;t;Cl\n",
               [](std::size_t i, const std::string& v) {
                   return WithComma(Number(static_cast<double>(i) + 0.5)) + ";1;" + WithComma(v) +
                          "\n";
               }),
         {"--depth-column", "depth", "--thickness-column", "t", "--depth-unit", "cm",
          "--value-column", "3", "--delimiter", "semicolon", "--decimal-comma"}},
        {"thicknesses alone in um",
         Lines("", [](std::size_t, const std::string& v) { return "10000\t" + v + "\n"; }),
         {"--thickness-column", "1", "--value-column", "2", "--depth-unit", "um", "--no-header"}},
        // Measurements repeated on slices already listed, left out by a remark and by number.
        {"repeated slices left out by a remark and by number",
         Lines("from,to,Cl,remark\n0,10,0.999,\n0,10,0.5,repeat\n",
               [&mm](std::size_t i, const std::string& v) {
                   return mm(i) + "," + mm(i + 1) + "," + v + ",\n";
               }),
         {"--from-column", "from", "--to-column", "to", "--value-column", "Cl", "--exclude-column",
          "remark", "--exclude-rows", "2"}},
    };
}

void PrintTo(const Layout& layout, std::ostream* out)
{
    *out << layout.name;
}

class TableLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(TableLayout, GivesTheFactorOfThePlainFile)
{
    const ScratchDir dir;
    dir.Write("plain.txt", kWorkedExample);
    const InProcessOutput plain = FitWith({"plain.txt"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    dir.Write("table.csv", GetParam().table);
    std::vector<std::string> arguments = {"table.csv"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const InProcessOutput table = FitWith(arguments);
    EXPECT_EQ(table.exitCode, 0) << table.err;
    EXPECT_EQ(table.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TableLayout, ::testing::ValuesIn(Layouts()),
                         [](const auto& param) { return "Layout" + std::to_string(param.index); });

TEST(TableInputs, ATableWithoutDepthsWritesThePlainFilesFittedFile)
{
    const ScratchDir dir;
    dir.Write("plain.txt", kWorkedExample);
    dir.Write("table.csv", "Cl\n" + std::string(kWorkedExample));
    ASSERT_EQ(FitWith({"plain.txt"}).exitCode, 0);
    ASSERT_EQ(FitWith({"table.csv", "--table"}).exitCode, 0);
    std::ifstream plain("fitted_distribution_for_plain.csv", std::ios::binary);
    std::ifstream table("fitted_distribution_for_table.csv", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), {}),
              std::string(std::istreambuf_iterator<char>(table), {}));
}

// Equal slices with one left out: the later slices keep their places, which only the exact
// model can follow.
TEST(TableInputs, ASliceLeftOutKeepsTheOthersInTheirPlaces)
{
    const ScratchDir dir;
    tavrel::FitInputs inputs;
    inputs.model.kind = tavrel::ModelKind::Continuous;
    inputs.model.temperatureLaw = tavrel::TemperatureLaw::Linear;
    const std::vector<double> exact = tavrel::testing::ExactSlices(10, inputs, 0.3);
    std::string table = "Cl,remark\n";
    for (std::size_t i = 0; i < exact.size(); ++i) {
        table += i == 3 ? "0.999,contaminated\n" : Number(exact[i]) + ",\n";
    }
    dir.Write("gap.csv", table);
    const std::vector<std::string> arguments = {
        "gap.csv", "--value-column",    "Cl",    "--exclude-column",
        "remark",  "--temperature-law", "linear"};
    std::vector<std::string> continuous = arguments;
    continuous.insert(continuous.end(), {"--model", "continuous"});
    const InProcessOutput fit = FitWith(continuous);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_EQ(fit.out, "Tortuosity = 0.300\n");
    const InProcessOutput cell = FitWith(arguments);
    EXPECT_EQ(cell.exitCode, 1);
    EXPECT_NE(cell.err.find("--model continuous"), std::string::npos) << cell.err;
}

TEST(TableInputs, RawConcentrationsWithTheirLevelsFitAsTheNormalisedValues)
{
    const ScratchDir dir;
    // Mass percent from halves that started at 3.2 % and 0.05 %.
    dir.Write("raw.txt", Lines("", [](std::size_t, const std::string& v) {
                  return Number(0.05 + std::stod(v) * 3.15) + "\n";
              }));
    const InProcessOutput raw = FitWith({"raw.txt", "--levels", "3.2,0.05"});
    EXPECT_EQ(raw.exitCode, 0) << raw.err;
    EXPECT_EQ(raw.out, "Tortuosity = 0.500\n");
    // The fitted file shows the data's unit: each cell of the normalised fit, mapped.
    dir.Write("plain.txt", kWorkedExample);
    ASSERT_EQ(FitWith({"plain.txt"}).exitCode, 0);
    const auto firstValue = [](const char* name) {
        std::ifstream fitted(name, std::ios::binary);
        std::string line;
        std::getline(fitted, line);
        return std::stod(line.substr(line.find(", ") + 2));
    };
    EXPECT_NEAR(firstValue("fitted_distribution_for_raw.csv"),
                0.05 + 3.15 * firstValue("fitted_distribution_for_plain.csv"), 0.0005 * 4.15);
    // Without the levels the same data lie off the scale, and the note says what to give.
    const InProcessOutput unscaled = FitWith({"raw.txt"});
    EXPECT_NE(unscaled.err.find("with --levels HIGH,LOW"), std::string::npos) << unscaled.err;
}

// Uneven slices, with saw cuts between them and the step off the middle, made by the exact
// model at a known factor: the fit finds it again.
struct UnevenCase {
    const char* name;
    bool descending;
    double factor;
};

class UnevenSlices : public ::testing::TestWithParam<UnevenCase> {};

TEST_P(UnevenSlices, FitBackToTheFactorTheyWereMadeWith)
{
    const ScratchDir dir;
    // 100 h at 25 °C: D0 of NaCl is 0.054 cm²/h = 5.4 mm²/h.
    const double diffusion = GetParam().factor * 5.4 * 100;
    const SliceSpans spans = {{0.0, 3.5},   {4.0, 9.0},   {9.5, 13.0},  {13.4, 18.0}, {18.5, 21.5},
                              {22.0, 26.0}, {26.3, 30.0}, {31.0, 36.0}, {36.5, 42.0}, {43.0, 50.0}};
    const ExactSliceAverages model(spans, 60.0, 24.0);
    std::vector<double> averages(spans.size());
    model.Averages(diffusion, GetParam().descending, averages);
    std::string table = "from (mm),to (mm),Cl\n";
    for (std::size_t i = 0; i < spans.size(); ++i) {
        table +=
            Number(spans[i].from) + "," + Number(spans[i].to) + "," + Number(averages[i]) + "\n";
    }
    dir.Write("uneven.csv", table);
    std::vector<std::string> arguments = {
        "uneven.csv", "--model",        "continuous", "--temperature-law",
        "linear",     "--from-column",  "1",          "--to-column",
        "2",          "--value-column", "Cl",         "--specimen-length",
        "60",         "--step-at",      "24"};
    if (GetParam().descending) {
        arguments.emplace_back("--descending");
    }
    const InProcessOutput fit = FitWith(arguments);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    ASSERT_TRUE(fit.out.starts_with("Tortuosity = ")) << fit.out;
    EXPECT_NEAR(std::stod(fit.out.substr(13)), GetParam().factor, 0.001) << fit.out;
    // The cell model has no such slices.
    arguments[2] = "cell";
    const InProcessOutput cell = FitWith(arguments);
    EXPECT_EQ(cell.exitCode, 1);
    EXPECT_EQ(cell.err, "The cell model takes only equal slices that touch, with the step in the "
                        "middle: fit these slices with --model continuous\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnevenSlices,
                         ::testing::Values(UnevenCase{"ascending", false, 0.42},
                                           UnevenCase{"descending", true, 0.17}),
                         [](const auto& param) { return std::string(param.param.name); });

// Every bad table: its message names the place, and no fitted file is written.
struct BadTable {
    const char* name;
    std::string table;
    std::vector<std::string> options;
    int exitCode;
    std::string err;
};

std::vector<BadTable> BadTables()
{
    const std::string faces = "from,to,Cl\n0,5,0.1\n5,10,0.9\n";
    std::string fifty = "Cl\n";
    for (int i = 0; i < 50; ++i) {
        fifty += "0.5\n";
    }
    return {
        {"a cell that is no number",
         "Cl\n0.1\nabc\n",
         {"--value-column", "Cl"},
         1,
         "\"t.csv\", row 3, column \"Cl\": \"abc\" is not a number\n"},
        {"overlapping slices",
         "from,to,Cl\n0,5,0.1\n4,10,0.9\n",
         {"--from-column", "from", "--to-column", "to", "--value-column", "Cl"},
         1,
         "\"t.csv\", rows 2 and 3: the slices overlap: row 2 ends at 5 mm, row 3 begins at 4 mm\n"},
        {"a slice beyond the specimen",
         faces,
         {"--from-column", "from", "--to-column", "to", "--value-column", "Cl", "--model",
          "continuous", "--specimen-length", "8"},
         1,
         "\"t.csv\": the slices reach 10 mm, beyond the specimen's 8 mm (--specimen-length)\n"},
        {"the step outside the specimen",
         faces,
         {"--from-column", "from", "--to-column", "to", "--value-column", "Cl", "--model",
          "continuous", "--step-at", "12"},
         1,
         "\"t.csv\": the step at 12 mm lies outside the specimen, 0 to 10 mm (--step-at)\n"},
        {"a header without the column asked for",
         faces,
         {"--value-column", "chloride"},
         1,
         "\"t.csv\": --value-column \"chloride\": no such column; the columns are \"from\", "
         "\"to\", \"Cl\"\n"},
        {"an empty table", "Cl\n", {"--table"}, 1, "\"t.csv\": the table holds no values\n"},
        {"levels that are equal", "Cl\n0.1\n", {"--table", "--levels", "2,2"}, 2, ""},
        {"the specimen's length without depths",
         "Cl\n0.1\n0.9\n",
         {"--table", "--specimen-length", "50"},
         1,
         "The specimen's length and the step's place need the slices' depths: --from-column and "
         "--to-column, --depth-column and --thickness-column, or --thickness-column\n"},
        {"a thickness headed in Japanese, no depths chosen",
         "厚さ（mm）,濃度\n2,0.1\n3,0.9\n",
         {"--value-column", "濃度"},
         1,
         "\"t.csv\": column \"厚さ（mm）\" looks like the slices' depths, but none are chosen: "
         "name them with --from-column and --to-column, --depth-column and --thickness-column, "
         "or --thickness-column; or give --slice-length for equal slices\n"},
        {"a column headed with a length unit only, no depths chosen",
         "Position (mm),Cl\n5,0.1\n15,0.9\n",
         {"--value-column", "Cl"},
         1,
         "\"t.csv\": column \"Position (mm)\" looks like the slices' depths, but none are "
         "chosen: name them with --from-column and --to-column, --depth-column and "
         "--thickness-column, or --thickness-column; or give --slice-length for equal slices\n"},
        // German exports group thousands with a point: 3.800 um read as 3.8 would be a silent
        // misread, so under a decimal comma a point is refused and the way out named.
        {"thousands grouping under --decimal-comma",
         "depth;t;Cl\n800;1600;0,5\n3.800;2400;0,4\n",
         {"--depth-column", "depth", "--thickness-column", "t", "--depth-unit", "um",
          "--value-column", "Cl", "--decimal-comma"},
         1,
         "\"t.csv\", row 3, column \"depth\": \"3.800\" holds a point, which looks like thousands "
         "grouping: remove the grouping, or leave out --decimal-comma if the file writes a decimal "
         "point\n"},
        {"a quoted decimal comma in a comma-separated file",
         "slice,Cl\n1,0.5\n2,\"0,498\"\n",
         {"--value-column", "Cl"},
         1,
         "\"t.csv\", row 3, column \"Cl\": \"0,498\" is not a number: for a decimal comma, give "
         "--decimal-comma\n"},
        // Passed over as no number, the column would leave "slice" to be fitted as the values.
        {"a column of quoted decimal commas beside another of numbers",
         "slice,Cl\n1,\"0,5\"\n2,\"0,4\"\n",
         {"--table"},
         1,
         "\"t.csv\": columns \"slice\", \"Cl\" hold numbers; name the column of values with "
         "--value-column\n"},
        {"UTF-16 text without a byte-order mark",
         std::string("C\0l\0\n\0000\0.\0005\0\n\0", 14),
         {"--table"},
         1,
         "\"t.csv\" looks like UTF-16 text (little-endian) without a byte-order mark: read it "
         "with --encoding utf-16le\n"},
        {"an OpenDocument spreadsheet with a password",
         tavrel::testing::ZipOf(
             {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
              {"META-INF/manifest.xml",
               "<manifest><file-entry full-path=\"content.xml\"><encryption-data/></file-entry>"
               "</manifest>"},
              {"content.xml", "\x8f\x03\xa1"}}),
         {"--table"},
         1,
         "\"t.csv\" is a password-protected spreadsheet: save it again without a password, or "
         "save its sheet as CSV\n"},
        // Controls in a cell are escaped, and the line goes on past them.
        {"an escape and a line break in a cell",
         "Cl\n0.5\n\"x\033y\nz\"\n",
         {"--value-column", "Cl"},
         1,
         "\"t.csv\", row 3, column \"Cl\": \"x\\033y\\nz\" is not a number\n"},
        // Read up to the NUL, the cell would give 0.3.
        {"a NUL in a cell",
         std::string("Cl\n0.5\n0.3\0005\n", 13),
         {"--value-column", "Cl"},
         1,
         "\"t.csv\", row 3, column \"Cl\": the cell holds a NUL byte: remove it, or name the "
         "file's encoding with --encoding\n"},
        {"more values than a run takes",
         fifty,
         {"--table"},
         1,
         "\"t.csv\" holds more than 49 values: a run takes at most 49\n"},
    };
}

void PrintTo(const BadTable& table, std::ostream* out)
{
    *out << table.name;
}

class BadTableInput : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTableInput, IsRefusedWithItsPlaceAndWritesNothing)
{
    const ScratchDir dir;
    dir.Write("t.csv", GetParam().table);
    std::vector<std::string> arguments = {"t.csv"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const InProcessOutput fit = FitWith(arguments);
    EXPECT_EQ(fit.exitCode, GetParam().exitCode) << fit.err;
    if (!GetParam().err.empty()) {
        EXPECT_EQ(fit.err, GetParam().err);
    } else {
        EXPECT_FALSE(fit.err.empty());
    }
    EXPECT_EQ(fit.out, "");
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_t.csv"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadTableInput, ::testing::ValuesIn(BadTables()),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// Specimen A with its header row in German: its columns named in German fit the factor the
// English ones do, and left unnamed they are refused rather than fitted as equal slices.
TEST(TableInputs, AGermanHeaderFitsAsItsEnglishTwinAndItsDepthsAreNotPassedOver)
{
    const ScratchDir dir;
    std::ifstream in(std::string(TAVREL_LAB_EXAMPLES) + "/mortar-A.csv", std::ios::binary);
    const std::string english(std::istreambuf_iterator<char>(in), {});
    const std::string header = "Slice,From (mm),To (mm),Cl (mass %),Remark";
    std::string german = english;
    ASSERT_NE(german.find(header), std::string::npos);
    german.replace(german.find(header), header.size(), "Nr,von (mm),bis (mm),Cl (M.-%),Bemerkung");
    dir.Write("en.csv", english);
    dir.Write("de.csv", german);
    const auto fit = [](const std::string& file, const std::vector<std::string>& columns) {
        std::vector<std::string> arguments = {file,      "--model",  "continuous",
                                              "--hours", "48",       "--temperature",
                                              "20",      "--levels", "3.2,0.05"};
        arguments.insert(arguments.end(), columns.begin(), columns.end());
        return FitWith(arguments);
    };

    const InProcessOutput en =
        fit("en.csv", {"--value-column", "Cl (mass %)", "--from-column", "From (mm)", "--to-column",
                       "To (mm)", "--exclude-column", "Remark"});
    ASSERT_EQ(en.exitCode, 0) << en.err;
    EXPECT_TRUE(en.out.starts_with("Tortuosity = 0.351\n")) << en.out;
    const InProcessOutput de =
        fit("de.csv", {"--value-column", "Cl (M.-%)", "--from-column", "von (mm)", "--to-column",
                       "bis (mm)", "--exclude-column", "Bemerkung"});
    EXPECT_EQ(de.exitCode, 0) << de.err;
    EXPECT_EQ(de.out, en.out);

    const InProcessOutput unnamed =
        fit("de.csv", {"--value-column", "Cl (M.-%)", "--exclude-column", "Bemerkung"});
    EXPECT_EQ(unnamed.exitCode, 1);
    EXPECT_EQ(unnamed.err, "\"de.csv\": columns \"von (mm)\", \"bis (mm)\" look like the slices' "
                           "depths, but none are chosen: name them with --from-column and "
                           "--to-column, --depth-column and --thickness-column, or "
                           "--thickness-column; or give --slice-length for equal slices\n");
    EXPECT_EQ(unnamed.out, "");
    // Equal slices asked for outright are fitted as such.
    const InProcessOutput equal = fit("de.csv", {"--value-column", "Cl (M.-%)", "--exclude-column",
                                                 "Bemerkung", "--slice-length", "1"});
    EXPECT_EQ(equal.exitCode, 0) << equal.err;
    EXPECT_NE(equal.out, en.out);
}

// Specimen A's table saved as an OpenDocument spreadsheet as a spreadsheet program writes it:
// numbers displayed rounded with decimal commas, a hidden sheet before it, empty rows and
// columns repeated to the sheet's end. It fits the factor of the CSV, and its row numbers are
// the CSV's too, so that the same rows are excluded.
TEST(TableInputs, AnOpenDocumentSpreadsheetFitsAsTheSameTableInCsv)
{
    std::ifstream in(std::string(TAVREL_LAB_EXAMPLES) + "/mortar-A.csv", std::ios::binary);
    const std::string csv(std::istreambuf_iterator<char>(in), {});
    const tavrel::TextTable table = tavrel::ReadDelimitedText(csv, {}, "mortar-A.csv").table;
    std::string rows;
    std::size_t next = 1;
    for (const tavrel::TableRow& row : table.rows) {
        if (row.number > next) {
            rows += "<table:table-row table:number-rows-repeated=\"" +
                    std::to_string(row.number - next) +
                    "\"><table:table-cell table:number-columns-repeated=\"1024\"/>"
                    "</table:table-row>";
        }
        next = row.number + 1;
        rows += "<table:table-row>";
        for (const std::string& cell : row.cells) {
            double value = 0;
            const auto* const end = cell.data() + cell.size();
            if (cell.empty()) {
                rows += "<table:table-cell/>";
            } else if (std::from_chars(cell.data(), end, value).ptr == end) {
                rows += "<table:table-cell office:value-type=\"float\" office:value=\"" + cell +
                        "\"><text:p>" + WithComma(Number(std::round(value * 10) / 10)) +
                        "</text:p></table:table-cell>";
            } else {
                rows += "<table:table-cell office:value-type=\"string\"><text:p>" + cell +
                        "</text:p></table:table-cell>";
            }
        }
        rows += "<table:table-cell table:number-columns-repeated=\"1019\"/></table:table-row>";
    }
    rows += "<table:table-row table:number-rows-repeated=\"1048560\"><table:table-cell "
            "table:number-columns-repeated=\"1024\"/></table:table-row>";
    const std::string hidden =
        "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"9\"/>"
        "</table:table-row>";
    const ScratchDir dir;
    dir.Write("mortar-A.csv", csv);
    dir.Write("mortar-A.ods", tavrel::testing::ZipOf(tavrel::testing::OpenDocumentParts(
                                  tavrel::testing::OpenDocumentTable("Old", hidden, "ta2") +
                                      tavrel::testing::OpenDocumentTable("Profile", rows, "ta1"),
                                  tavrel::testing::OpenDocumentTableStyle("ta1", true) +
                                      tavrel::testing::OpenDocumentTableStyle("ta2", false))));
    const auto fit = [](const std::string& file) {
        return FitWith({file, "--model", "continuous", "--hours", "48", "--temperature", "20",
                        "--levels", "3.2,0.05", "--value-column", "Cl (mass %)", "--from-column",
                        "From (mm)", "--to-column", "To (mm)", "--exclude-column", "Remark",
                        "--exclude-rows", "4"});
    };
    const auto fitted = [] {
        std::ifstream file("fitted_distribution_for_mortar-A.csv", std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(file), {});
        file.close();
        std::filesystem::remove("fitted_distribution_for_mortar-A.csv");
        return text;
    };
    const InProcessOutput fromCsv = fit("mortar-A.csv");
    ASSERT_EQ(fromCsv.exitCode, 0) << fromCsv.err;
    const std::string csvFitted = fitted();
    const InProcessOutput fromOds = fit("mortar-A.ods");
    EXPECT_EQ(fromOds.exitCode, 0) << fromOds.err;
    EXPECT_EQ(fromOds.out, fromCsv.out);
    EXPECT_EQ(fitted(), csvFitted);
    EXPECT_NE(csvFitted, "");
}

// Excel saves a German lab's table as Windows-1252 CSV, or as "Unicode text": UTF-16LE with
// its mark, tab-separated. Each fits as its UTF-8 twin does, named by the same UTF-8 options.
TEST(TableInputs, TheWindows1252AndUtf16TwinsOfATableFitAsItDoes)
{
    const ScratchDir dir;
    const auto table = [](char delimiter) {
        const std::string d(1, delimiter);
        return Lines("Tiefe ab (\xB5m)" + d + "Tiefe bis (\xB5m)" + d + "Cl (M.-%)\n",
                     [&d](std::size_t i, const std::string& value) {
                         return std::to_string(i * 10000) + d + std::to_string((i + 1) * 10000) +
                                d + WithComma(value) + "\n";
                     });
    };
    std::string utf8 = table(';');
    for (std::size_t at = 0; (at = utf8.find('\xB5', at)) != std::string::npos; at += 2) {
        utf8.insert(at, "\xC2");
    }
    // Every character here is below U+0100: its UTF-16LE unit is its Latin-1 byte and a NUL.
    std::string utf16;
    for (const char c : table('\t')) {
        utf16 += std::string{c, '\0'};
    }
    dir.Write("utf8.csv", utf8);
    dir.Write("cp1252.csv", table(';'));
    dir.Write("unicode.txt", "\xFF\xFE" + utf16);
    dir.Write("bare16.txt", utf16);
    const auto fit = [](const std::string& file, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments = {
            file,          "--from-column",         "Tiefe ab (\xC2\xB5m)",
            "--to-column", "Tiefe bis (\xC2\xB5m)", "--value-column",
            "Cl (M.-%)",   "--depth-unit",          "um"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return FitWith(arguments);
    };
    const InProcessOutput reference = fit("utf8.csv");
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    EXPECT_TRUE(reference.out.starts_with("Tortuosity = 0.500\n")) << reference.out;
    for (const char* file : {"cp1252.csv", "unicode.txt"}) {
        const InProcessOutput twin = fit(file);
        EXPECT_EQ(twin.exitCode, 0) << file << ": " << twin.err;
        EXPECT_EQ(twin.out, reference.out) << file;
    }
    const InProcessOutput bare = fit("bare16.txt");
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_EQ(bare.err, "\"bare16.txt\" looks like UTF-16 text (little-endian) without a "
                        "byte-order mark: read it with --encoding utf-16le\n");
    const InProcessOutput declared = fit("bare16.txt", {"--encoding", "UTF-16LE"});
    EXPECT_EQ(declared.exitCode, 0) << declared.err;
    EXPECT_EQ(declared.out, reference.out);
    // Read as what it is not, the header names nothing the options name.
    const InProcessOutput misread = fit("utf8.csv", {"--encoding", "cp1252"});
    EXPECT_EQ(misread.exitCode, 1);
    EXPECT_TRUE(misread.err.starts_with("\"utf8.csv\": --from-column \"Tiefe ab (\xC2\xB5m)\": no "
                                        "such column; the columns are \"Tiefe ab "
                                        "(\xC3\x82\xC2\xB5m)\""))
        << misread.err;
    const InProcessOutput unknown = fit("utf8.csv", {"--encoding", "utf-32"});
    EXPECT_EQ(unknown.exitCode, 2) << unknown.err;
    EXPECT_NE(unknown.err.find("--encoding: expected utf-8, utf-16, utf-16le, utf-16be, "
                               "windows-1252 (cp1252) or iso-8859-1 (latin1), not \"utf-32\""),
              std::string::npos)
        << unknown.err;
}

// A formula that a script wrote without its result would read as an empty cell and drop its
// slice: the sheet is refused instead, the cell and the cure named, and nothing is written.
TEST(TableInputs, AWorkbookFormulaWithoutItsResultIsRefusedWithTheCellNamed)
{
    const auto sheet = [](bool stored) {
        std::string rows;
        for (std::size_t i = 0; i < kValues.size(); ++i) {
            const std::string cell = "A" + std::to_string(i + 1);
            const std::string value = std::string("<v>") + kValues[i] + "</v>";
            rows += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"" + cell + "\">" +
                    (i == 3 ? "<f>A3*1.75</f>" + (stored ? value : "") : value) + "</c></row>";
        }
        return tavrel::testing::ZipOf(
            tavrel::testing::WorkbookParts({{"Profile", tavrel::testing::SheetXml(rows)}}));
    };
    const ScratchDir dir;
    dir.Write("t.xlsx", sheet(true));
    const InProcessOutput stored = FitWith({"t.xlsx", "--table"});
    ASSERT_EQ(stored.exitCode, 0) << stored.err;
    EXPECT_EQ(stored.out, "Tortuosity = 0.500\n");
    std::filesystem::remove("fitted_distribution_for_t.csv");

    dir.Write("t.xlsx", sheet(false));
    const InProcessOutput fit = FitWith({"t.xlsx", "--table"});
    EXPECT_EQ(fit.exitCode, 1);
    EXPECT_EQ(fit.err, "\"t.xlsx\", sheet \"Profile\", cell A4: a formula with no stored result: "
                       "open the file in a spreadsheet program and save it, so that the results "
                       "are stored\n");
    EXPECT_EQ(fit.out, "");
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_t.csv"));
}

// A plain file that fails as a table's line would keeps the message and gains a hint.
TEST(TableInputs, APlainFileThatIsATableKeepsItsMessageAndGainsAHint)
{
    const ScratchDir dir;
    dir.Write("header.txt", "Cl\n0.1\n");
    dir.Write("comma.txt", "0.1\n0,5\n");
    dir.Write("number.txt", "0.1\n1.5x\n");
    EXPECT_EQ(FitWith({"header.txt"}).err,
              "\"Cl\" is an invalid float\n"
              "\"header.txt\", line 1 is a header line: read the file as a table with --table\n");
    EXPECT_EQ(
        FitWith({"comma.txt"}).err,
        "\"0,5\" is an invalid float\n"
        "\"comma.txt\", line 2 holds a decimal comma: read the file as a table with --table\n");
    EXPECT_EQ(FitWith({"number.txt"}).err, "\"1.5x\" is an invalid float\n") << "no table here";
    // UTF-16: the plain message as ever, cut at its first NUL, and the option that reads it.
    dir.Write("utf16.txt", std::string("\377\376C\0l\0\n\0000\0.\0005\0\n\0", 16));
    EXPECT_EQ(FitWith({"utf16.txt"}).err,
              "\"\\377\\376C\n"
              "\"utf16.txt\" is UTF-16 text: read the file as a table with --table\n");
    dir.Write("bare16.txt", std::string("C\0l\0\n\0000\0.\0005\0\n\0", 14));
    EXPECT_EQ(FitWith({"bare16.txt"}).err,
              "\"C\n"
              "\"bare16.txt\" looks like UTF-16 text (little-endian) without a byte-order mark: "
              "read the file as a table with --encoding utf-16le\n");
    EXPECT_EQ(FitWith({"header.txt", "comma.txt"}).out,
              "header.txt: error: \"Cl\" is an invalid float; \"header.txt\", line 1 is a header "
              "line: read the file as a table with --table\n"
              "comma.txt: error: \"0,5\" is an invalid float; \"comma.txt\", line 2 holds a "
              "decimal comma: read the file as a table with --table\n"
              "0 fitted, 2 failed\n");
}

} // namespace
