// A plan for a batch of specimens: each row fits as the same options on the command line
// would, the command line fills in what a row leaves out, and a bad plan is refused whole,
// with its row and column, before anything is written.
#include "in_process_fit.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tavrel::testing::FitWith;
using tavrel::testing::InProcessOutput;
using tavrel::testing::kWorkedExample;
using tavrel::testing::ScratchDir;
using namespace std::string_literals;

const std::string kLab = TAVREL_LAB_EXAMPLES;

// A file of the lab series as a plan names it: joined to the plan's folder by the system.
std::string LabFile(const char* name)
{
    return (std::filesystem::path(kLab) / name).string();
}

// The result line a single fit prints, with the file name in front as a batch shows it.
std::string SingleLine(const std::string& file, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), file);
    arguments.emplace_back("--json");
    const InProcessOutput fit = FitWith(arguments);
    EXPECT_EQ(fit.exitCode, 0) << fit.err;
    return fit.out;
}

TEST(Plan, TheLabSeriesFitsAsItsSpecimensDoOneByOne)
{
    const ScratchDir dir;
    const std::vector<std::string> common = {"--model", "continuous", "--levels", "3.2,0.05"};
    std::vector<std::string> arguments = {"--plan", kLab + "/plan.csv", "--json"};
    arguments.insert(arguments.end(), common.begin(), common.end());
    const InProcessOutput plan = FitWith(arguments);
    ASSERT_EQ(plan.exitCode, 0) << plan.err;

    const auto one = [&common](const std::string& file, std::vector<std::string> own) {
        own.insert(own.end(), common.begin(), common.end());
        return SingleLine(file, own);
    };
    const std::string separate =
        one(LabFile("mortar-A.csv"), {"--hours", "48", "--temperature", "20", "--value-column",
                                      "Cl (mass %)", "--from-column", "From (mm)", "--to-column",
                                      "To (mm)", "--exclude-column", "Remark"}) +
        one(LabFile("mortar-B.xlsx"),
            {"--hours", "72", "--temperature", "23", "--value-column", "Cl (mass %)",
             "--depth-column", "Depth (mm)", "--thickness-column", "Thickness (mm)",
             "--specimen-length", "60"}) +
        one(LabFile("mortar-C.csv"),
            {"--hours", "120", "--temperature", "10", "--value-column", "Cl (mass %)",
             "--thickness-column", "Thickness (mm)", "--specimen-length", "40", "--delimiter",
             "semicolon", "--decimal-comma"});
    EXPECT_EQ(plan.out, separate);

    // What the manual shows.
    const InProcessOutput lines =
        FitWith({"--plan", kLab + "/plan.csv", "--model", "continuous", "--levels", "3.2,0.05"});
    EXPECT_EQ(lines.out,
              LabFile("mortar-A.csv") + ": Tortuosity = 0.351, interval 0.339 to 0.364\n" +
                  LabFile("mortar-B.xlsx") + ": Tortuosity = 0.345, interval 0.336 to 0.354\n" +
                  LabFile("mortar-C.csv") + ": Tortuosity = 0.351, interval 0.342 to 0.360\n" +
                  "3 fitted, 0 failed\n");
}

TEST(Plan, TheCommandLineFillsInWhatARowLeavesOut)
{
    const ScratchDir dir;
    std::filesystem::create_directory("series");
    dir.Write("series/a.txt", kWorkedExample);
    dir.Write("series/b.txt", kWorkedExample);
    dir.Write("series/plan.csv", "file,hours,descending\n"
                                 "a.txt,,\n"
                                 "b.txt,50,false\n");
    const InProcessOutput plan =
        FitWith({"--plan", "series/plan.csv", "--hours", "100", "--descending", "--json"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err;
    const auto file = [](const char* name) {
        return (std::filesystem::path("series") / name).string();
    };
    EXPECT_EQ(plan.out, SingleLine(file("a.txt"), {"--hours", "100", "--descending"}) +
                            SingleLine(file("b.txt"), {"--hours", "50"}));
}

// Cells are matched to columns by place; a row may stop short, and the command line fills in
// what it leaves out, as an empty cell does.
TEST(Plan, ARowShorterThanItsHeaderLeavesTheRestToTheCommandLine)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("plan.csv", "file,temperature,hours\na.txt,20\n");
    const InProcessOutput plan = FitWith({"--plan", "plan.csv", "--hours", "50", "--json"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err;
    EXPECT_EQ(plan.out, SingleLine("a.txt", {"--temperature", "20", "--hours", "50"}));
}

struct BadPlan {
    const char* name;
    std::string plan;
    std::vector<std::string> extra;
    std::string err;
};

void PrintTo(const BadPlan& plan, std::ostream* out)
{
    *out << plan.name;
}

class BadPlanFile : public ::testing::TestWithParam<BadPlan> {};

TEST_P(BadPlanFile, IsRefusedWholeBeforeAnythingIsFitted)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("plan.csv", GetParam().plan);
    std::vector<std::string> arguments = {"--plan", "plan.csv", "--summary", "summary.csv"};
    arguments.insert(arguments.end(), GetParam().extra.begin(), GetParam().extra.end());
    const InProcessOutput fit = FitWith(arguments);
    EXPECT_EQ(fit.exitCode, 2);
    EXPECT_EQ(fit.out, "");
    EXPECT_EQ(fit.err, GetParam().err);
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_a.csv"));
    EXPECT_FALSE(std::filesystem::exists("summary.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPlanFile,
    ::testing::Values(
        BadPlan{"an unknown column",
                "file,hours,colour\na.txt,5,red\n",
                {},
                "tavrel-fit: \"plan.csv\", row 1: the column \"colour\" is not an option; a "
                "plan's columns are file, group, d0, decimal-comma, delimiter, depth-column, "
                "depth-unit, "
                "descending, encoding, exclude-column, exclude-rows, fit-levels, from-column, "
                "header, header-row, hours, levels, model, no-header, range, sd, sd-column, sheet, "
                "slice-length, "
                "solute, specimen-length, step-at, table, temperature, temperature-law, "
                "thickness-column, to-column, value-column: nothing was fitted\n"},
        BadPlan{"a bad value",
                "file,hours\na.txt,5\na.txt,1e9\n",
                {},
                "tavrel-fit: \"plan.csv\", row 3, column \"hours\": --hours: must lie between 0 "
                "and 100000, not 1e9: nothing was fitted\n"},
        BadPlan{"a missing file",
                "file,hours\na.txt,5\nb.txt,5\n",
                {},
                "tavrel-fit: \"plan.csv\", row 3, column \"file\": \"b.txt\" is not a file: "
                "nothing was fitted\n"},
        BadPlan{"no file column",
                "hours\n5\n",
                {},
                "tavrel-fit: \"plan.csv\" has no \"file\" column naming each specimen's file: "
                "nothing was fitted\n"},
        BadPlan{"options that clash",
                "file,range\na.txt,1 0.5\n",
                {},
                "tavrel-fit: \"plan.csv\", row 2: --range: LO must be below HI, not 1 and 0.5: "
                "nothing was fitted\n"},
        // Hours written 4,8 unquoted: by place the 8 would land in "group" and split the series.
        BadPlan{"a row wider than its header",
                "file,hours,group\na.txt,48,S\na.txt,4,8,S\n",
                {"--shared-factor"},
                "tavrel-fit: \"plan.csv\", row 3 has 4 cells where the header names 3 columns; "
                "put a value that holds a comma in double quotes: nothing was fitted\n"},
        BadPlan{"a wide row, counted by its line, in a plan split at semicolons",
                "file;hours\n# series B\na.txt;48\na.txt;48;\n",
                {},
                "tavrel-fit: \"plan.csv\", row 4 has 3 cells where the header names 2 columns; "
                "put a value that holds a semicolon in double quotes: nothing was fitted\n"},
        BadPlan{"an option named twice",
                "file,hours,temperature,hours\na.txt,48,20,72\n",
                {},
                "tavrel-fit: \"plan.csv\", row 1: the column \"hours\" is named twice, as "
                "columns 2 and 4: nothing was fitted\n"},
        BadPlan{"the file column named twice",
                "file,hours,file\na.txt,48,b.txt\n",
                {},
                "tavrel-fit: \"plan.csv\", row 1: the column \"file\" is named twice, as "
                "columns 1 and 3: nothing was fitted\n"},
        // Read up to the NUL, these would give 4 hours, and a.txt.
        BadPlan{"a NUL in a value",
                "file,hours\na.txt,4\0"
                "8\n"s,
                {},
                "tavrel-fit: \"plan.csv\", row 2, column \"hours\": the cell holds a NUL byte: "
                "remove it, or name the file's encoding with --encoding: nothing was fitted\n"},
        BadPlan{"a NUL in a file name",
                "file\na.txt\0.bak\n"s,
                {},
                "tavrel-fit: \"plan.csv\", row 2, column \"file\": the cell holds a NUL byte: "
                "remove it, or name the file's encoding with --encoding: nothing was fitted\n"},
        BadPlan{"a plan saved as UTF-16 without a byte-order mark",
                "f\0i\0l\0e\0\n\0a\0.\0t\0x\0t\0\n\0"s,
                {},
                "tavrel-fit: \"plan.csv\" looks like UTF-16 text (little-endian) without a "
                "byte-order mark: read it with --encoding utf-16le: nothing was fitted\n"},
        // Named as the plan's text reads it: a guess that may be wrong says so.
        BadPlan{"a missing file in a Windows-1252 plan",
                "file\nProbe \xE4.txt\n",
                {},
                "tavrel-fit: \"plan.csv\" (read as Windows-1252), row 2, column \"file\": "
                "\"Probe \xC3\xA4.txt\" is not a file: nothing was fitted\n"},
        BadPlan{"files besides the plan",
                "file\na.txt\n",
                {"a.txt"},
                "tavrel-fit: --plan names the files: give no FILE and no --files-from\n"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(Plan, NoOutputMayOverwriteThePlan)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("plan.csv", "file\na.txt\n");
    const InProcessOutput fit = FitWith({"--plan", "plan.csv", "--summary", "plan.csv"});
    EXPECT_EQ(fit.exitCode, 2);
    EXPECT_NE(fit.err.find("\"plan.csv\""), std::string::npos) << fit.err;
    std::ifstream plan("plan.csv", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plan), {}), "file\na.txt\n");
}

} // namespace
