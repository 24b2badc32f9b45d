// Tables headed below title rows and workbooks that keep a specimen per sheet, through
// tavrel-fit in process: --header-row reads a CSV and a sheet alike, a plan's rows and
// --each-sheet fit several sheets of one workbook with outputs named by file and sheet, names
// that meet once made safe are refused before anything is written, and the summary names the
// sheet, the header row and the columns each record was read from.
#include "exact_profile.h"
#include "file_bytes.h"
#include "in_process_fit.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xlsxwriter.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using tavrel::FitInputs;
using tavrel::testing::FitWith;
using tavrel::testing::InProcessOutput;
using tavrel::testing::ReadBytes;
using tavrel::testing::ScratchDir;

using Rows = std::vector<std::vector<std::string>>;

struct Sheet {
    std::string name;
    Rows rows;
};

bool IsNumber(const std::string& text, double& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// A workbook as a spreadsheet saves it: numbers in number cells, text in text cells, empty
// cells left out.
void WriteWorkbook(const std::string& path, const std::vector<Sheet>& sheets)
{
    const std::string tmpdir = fs::current_path().string();
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char*>(tmpdir.c_str());
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    for (const Sheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
        ASSERT_NE(worksheet, nullptr) << sheet.name;
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const std::string& cell = sheet.rows[r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                double number = 0;
                if (IsNumber(cell, number)) {
                    worksheet_write_number(worksheet, row, column, number, nullptr);
                } else if (!cell.empty()) {
                    worksheet_write_string(worksheet, row, column, cell.c_str(), nullptr);
                }
            }
        }
    }
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

// The model every test fits with: the exact profiles below are its own.
const std::vector<std::string> kModel = {"--model", "continuous", "--temperature-law", "linear"};

std::string Number(double value)
{
    std::array<char, 32> buffer{};
    return {buffer.data(), std::to_chars(buffer.data(), buffer.end(), value).ptr};
}

// Ten slices of 2 mm after the default time at `factor`, under a title, a date and the units:
// the header is on row 4. Rounded, as a lab writes them, the values leave a misfit of their
// rounding alone.
Rows TitledProfile(double factor, bool rounded = false)
{
    FitInputs inputs;
    inputs.model.kind = tavrel::ModelKind::Continuous;
    inputs.model.temperatureLaw = tavrel::TemperatureLaw::Linear;
    inputs.model.sliceLengthCm = 0.2;
    Rows rows = {{"Chloride profile, specimen 7"}, {"date", "4 January 2027"}, {"mm", "mass %"}};
    rows.push_back({"thick", "Cl"});
    for (const double value : tavrel::testing::ExactSlices(10, inputs, factor)) {
        rows.push_back({"2", Number(rounded ? std::round(value * 1000) / 1000 : value)});
    }
    return rows;
}

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.insert(arguments.end(), kModel.begin(), kModel.end());
    return arguments;
}

// Semicolons and decimal commas, as a European spreadsheet exports them.
std::string SemicolonCsv(const Rows& rows)
{
    std::string text;
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (const std::string& cell : row) {
            std::string field = cell;
            double number = 0;
            if (IsNumber(cell, number)) {
                std::replace(field.begin(), field.end(), '.', ',');
            }
            line += (line.empty() ? "" : ";") + field;
        }
        text += line + "\r\n";
    }
    return text;
}

TEST(HeaderRow, ReadsATitledCsvAndSheetFromTheirHeader)
{
    const ScratchDir dir;
    WriteWorkbook("book.xlsx", {{"Cl", TitledProfile(0.3)}});
    dir.Write("lab.csv", SemicolonCsv(TitledProfile(0.3)));
    dir.Write("plan.csv", "file,header-row,thickness-column\nlab.csv,4,thick\nbook.xlsx,4,1\n");
    const std::vector<std::string> options = {"--header-row", "4", "--thickness-column", "thick"};
    for (const char* file : {"lab.csv", "book.xlsx"}) {
        const InProcessOutput fit = FitWith(With({file}, options));
        EXPECT_EQ(fit.exitCode, 0) << file << ": " << fit.err;
        EXPECT_EQ(fit.out, "Tortuosity = 0.300\n") << file;
    }
    // As a plan's column, with the header's own row numbering for the column by position.
    const InProcessOutput plan = FitWith(With({"--plan", "plan.csv"}, {}));
    EXPECT_EQ(plan.exitCode, 0) << plan.err;
    EXPECT_EQ(plan.out, "lab.csv: Tortuosity = 0.300, interval 0.300 to 0.300\n"
                        "book.xlsx: Tortuosity = 0.300, interval 0.300 to 0.300\n"
                        "2 fitted, 0 failed\n");
    // Read from the first row, the units row heads the table and the title is a value.
    EXPECT_EQ(FitWith(With({"lab.csv"}, {"--thickness-column", "thick"})).exitCode, 1);
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

void PrintTo(const Refusal& c, std::ostream* out)
{
    *out << c.name;
}

class HeaderRowRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(HeaderRowRefusal, NamesTheFileAndSheetAndWritesNothing)
{
    const ScratchDir dir;
    WriteWorkbook("lab.xlsx", {{"Cl", TitledProfile(0.3)}});
    dir.Write("lab.csv", "title\n\n# exported\ndepth;Cl\n1;0,5\n");
    const InProcessOutput fit = FitWith(GetParam().arguments);
    EXPECT_EQ(fit.exitCode, GetParam().exitCode);
    EXPECT_NE(fit.err.find(GetParam().message), std::string::npos) << fit.err;
    EXPECT_EQ(fit.out, "");
    EXPECT_FALSE(fs::exists("fitted_distribution_for_lab.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderRowRefusal,
    ::testing::Values(
        Refusal{"beyond the sheet's end",
                {"lab.xlsx", "--header-row", "15"},
                1,
                "\"lab.xlsx\", sheet \"Cl\": --header-row 15: the table ends at row 14\n"},
        Refusal{"a blank line",
                {"lab.csv", "--header-row", "2"},
                1,
                "\"lab.csv\": --header-row 2: row 2 is empty or a comment line: give the row "
                "that names the columns\n"},
        Refusal{"a comment line",
                {"lab.csv", "--header-row", "3"},
                1,
                "\"lab.csv\": --header-row 3: row 3 is empty or a comment line"},
        Refusal{"with --no-header",
                {"lab.csv", "--header-row", "4", "--no-header"},
                2,
                "--header-row: not with --no-header: the header row names the columns\n"},
        Refusal{"not a row number", {"lab.csv", "--header-row", "0"}, 2, "a row number from 1"}),
    [](const ::testing::TestParamInfo<Refusal>& param) {
        std::string name;
        for (const char c : std::string(param.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

// Two specimens of one material in one workbook, a sheet each.
void WriteSeries()
{
    WriteWorkbook("lab.xlsx", {{"A", TitledProfile(0.3)}, {"B", TitledProfile(0.6)}});
}

TEST(SheetsOfOneWorkbook, APlanFitsEachAndNamesItsOutputsByFileAndSheet)
{
    const ScratchDir dir;
    WriteSeries();
    dir.Write("plan.csv", "file,sheet\nlab.xlsx,A\nlab.xlsx,B\n");
    const InProcessOutput fit =
        FitWith(With({"--plan", "plan.csv", "--plot", "plots"},
                     {"--header-row", "4", "--value-column", "Cl", "--thickness-column", "thick"}));
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_EQ(fit.out, "lab.xlsx [A]: Tortuosity = 0.300, interval 0.300 to 0.300\n"
                       "lab.xlsx [B]: Tortuosity = 0.600, interval 0.600 to 0.600\n"
                       "2 fitted, 0 failed\n");
    EXPECT_TRUE(fs::exists("fitted_distribution_for_lab_A.csv"));
    EXPECT_TRUE(fs::exists("fitted_distribution_for_lab_B.csv"));
    EXPECT_NE(ReadBytes("fitted_distribution_for_lab_A.csv"),
              ReadBytes("fitted_distribution_for_lab_B.csv"));
    EXPECT_FALSE(fs::exists("fitted_distribution_for_lab.csv"));
    EXPECT_TRUE(fs::exists("plots/lab_A.svg"));
    EXPECT_TRUE(fs::exists("plots/lab_B.svg"));
    EXPECT_NE(ReadBytes("plots/lab_B.svg").find("lab.xlsx [B]"), std::string::npos);

    // A workbook fitted once keeps the names it has always had, its sheet named or not.
    const InProcessOutput once = FitWith(
        With({"lab.xlsx", "--sheet", "B"}, {"--header-row", "4", "--thickness-column", "thick"}));
    ASSERT_EQ(once.exitCode, 0) << once.err;
    EXPECT_EQ(once.out, "Tortuosity = 0.600\n");
    EXPECT_EQ(ReadBytes("fitted_distribution_for_lab.csv"),
              ReadBytes("fitted_distribution_for_lab_B.csv"));
}

// Each JSON record's file, sheet, group and factor.
std::vector<std::string> Records(const std::string& lines)
{
    std::vector<std::string> records;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json record = nlohmann::json::parse(line);
        records.push_back(record["file"].get<std::string>() + " " +
                          record["sheet"].get<std::string>() + " " +
                          record["group"].get<std::string>() + " " + record["factor"].dump());
    }
    return records;
}

TEST(SheetsOfOneWorkbook, EachSheetSharesAFactorWithinItsWorkbook)
{
    const ScratchDir dir;
    WriteWorkbook("one.xlsx", {{"A", TitledProfile(0.3)}, {"B", TitledProfile(0.3)}});
    WriteWorkbook("two.xlsx", {{"C", TitledProfile(0.6)}, {"D", TitledProfile(0.6)}});
    const std::vector<std::string> table = {"--header-row", "4", "--thickness-column", "thick"};
    const InProcessOutput shared =
        FitWith(With({"one.xlsx", "two.xlsx", "--each-sheet", "--shared-factor", "--json"}, table));
    ASSERT_EQ(shared.exitCode, 0) << shared.err;
    EXPECT_EQ(Records(shared.out),
              (std::vector<std::string>{"one.xlsx A one.xlsx 0.3", "one.xlsx B one.xlsx 0.3",
                                        "two.xlsx C two.xlsx 0.6", "two.xlsx D two.xlsx 0.6"}));
    for (const char* name : {"one_A", "one_B", "two_C", "two_D"}) {
        EXPECT_TRUE(fs::exists("fitted_distribution_for_" + std::string(name) + ".csv")) << name;
    }

    // Alone, each sheet is fitted with its own factor and shown by file and sheet.
    const InProcessOutput each = FitWith(With({"two.xlsx", "--each-sheet"}, table));
    EXPECT_EQ(each.out, "two.xlsx [C]: Tortuosity = 0.600, interval 0.600 to 0.600\n"
                        "two.xlsx [D]: Tortuosity = 0.600, interval 0.600 to 0.600\n"
                        "2 fitted, 0 failed\n");

    dir.Write("plan.csv", "file\none.xlsx\n");
    for (const auto& [arguments, message] :
         {std::pair{std::vector<std::string>{"one.xlsx", "--each-sheet", "--sheet", "A"},
                    "--each-sheet: not with --sheet"},
          std::pair{std::vector<std::string>{"--plan", "plan.csv", "--each-sheet"},
                    "--each-sheet: not with --plan: name each row's sheet in the plan's "
                    "\"sheet\" column"}}) {
        const InProcessOutput refused = FitWith(arguments);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find(message), std::string::npos) << refused.err;
    }
}

TEST(SheetsOfOneWorkbook, SheetNamesThatMeetOnceMadeSafeAreRefused)
{
    const ScratchDir dir;
    // Excel allows both names; neither '<' nor '|' may stand in a Windows file name.
    WriteWorkbook("lab.xlsx", {{"A<B", TitledProfile(0.3)}, {"A|B", TitledProfile(0.6)}});
    const std::vector<std::string> table = {"--header-row", "4", "--thickness-column", "thick"};
    const InProcessOutput fit = FitWith(With({"lab.xlsx", "--each-sheet"}, table));
    EXPECT_EQ(fit.exitCode, 2);
    EXPECT_EQ(fit.err, "tavrel-fit: \"lab.xlsx\", sheet \"A<B\" and \"lab.xlsx\", sheet \"A|B\" "
                       "would both write fitted_distribution_for_lab_A_B.csv: rename one of the "
                       "sheets: nothing was fitted\n");
    EXPECT_FALSE(fs::exists("fitted_distribution_for_lab_A_B.csv"));
}

TEST(SheetsOfOneWorkbook, TheSummaryNamesSheetHeaderRowAndColumns)
{
    const ScratchDir dir;
    WriteWorkbook("lab.xlsx", {{"A", TitledProfile(0.3)}, {"Day 7", TitledProfile(0.3, true)}});
    const std::vector<std::string> arguments =
        With({"lab.xlsx", "--sheet", "Day 7"},
             {"--header-row", "4", "--value-column", "2", "--thickness-column", "thick"});
    const auto also = [&arguments](std::vector<std::string> more) {
        more.insert(more.begin(), arguments.begin(), arguments.end());
        return more;
    };
    const InProcessOutput fit = FitWith(also({"--summary", "summary.csv"}));
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    const std::string csv = ReadBytes("summary.csv");
    // The sheet, the header's row, and the columns by their header text though named by
    // position, after every earlier field.
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              "lab.xlsx,NaCl,100,25,ascending,10,0.300,1.35,0.405129,0.0003334,0.298,0.303,,,"
              "continuous,0.2,4.50143e-10,linear,1.5e-09,,,Day 7,4,"
              "\"value \"\"Cl\"\"; thickness \"\"thick\"\"\"\r\n");
    const InProcessOutput json = FitWith(also({"--json"}));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out,
              R"({"file":"lab.xlsx","solute":"NaCl","hours":100,"temperature":25,)"
              R"("direction":"ascending","n":10,"factor":0.3,"free_solution_coefficient":1.35,)"
              R"("effective_coefficient":0.405129,"rms_misfit":0.0003334,"interval_low":0.298,)"
              R"("interval_high":0.303,"interval_low_open":false,"interval_high_open":false,)"
              R"("note":null,"error":null,"model":"continuous","slice_length_cm":0.2,)"
              R"("effective_coefficient_m2_s":4.50143e-10,"temperature_law":"linear",)"
              R"("free_solution_coefficient_m2_s":1.5e-09,"level_high":null,"level_low":null,)"
              R"("sheet":"Day 7","header_row":4,"columns":"value \"Cl\"; thickness \"thick\""})"
              "\n");

    // A plain file names neither: its fields are empty.
    dir.Write("plain.txt", "0.1\n0.2\n0.5\n0.8\n");
    const InProcessOutput plain = FitWith({"plain.txt", "--json"});
    const nlohmann::json record = nlohmann::json::parse(plain.out);
    EXPECT_EQ(record["sheet"], nullptr);
    EXPECT_EQ(record["header_row"], nullptr);
    EXPECT_EQ(record["columns"], nullptr);
}

} // namespace
