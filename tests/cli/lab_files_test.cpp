// tavrel-fit on lab files as LibreOffice Calc and Gnumeric wrote them (tests/data/lab-files,
// remade by scripts/make-lab-fixtures): every workbook and text form of a specimen's sheet
// gives the factor and interval of the plain file of the same values, its twin, and a sheet
// read wrongly is refused with nothing written. The files are the programs' own bytes: a
// title, date and units rows above the header, German headers with µ and ⁻, decimal commas,
// quoted numbers, UTF-16 and Windows-1252 text, a hidden first sheet.
#include "in_process_fit.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavrel::testing::FitWith;
using tavrel::testing::InProcessOutput;
using tavrel::testing::ScratchDir;
using Options = std::vector<std::string>;

std::string FixturePath(const std::string& name)
{
    return (fs::path(TAVREL_LAB_FILES) / name).string();
}

// What a specimen's sheet needs: the series' time, temperature and levels, the slice length
// that gives its twin the sheet's slices, and its columns named as a lab would (by the
// header in row 4) or by position with the four rows above the values left out, which
// needs no header option at all.
struct Specimen {
    Options conditions;
    Options twinSlices;
    Options byHeader;
    Options byPosition;
};

// A and C: sawn slices by their faces in mm, the exact model; A's repeated slice 5 is left
// out by its remark. B: ground layers by their middle and thickness in µm, the cell model
// (equal slices that touch, the step in the middle).
const std::map<char, Specimen>& Specimens()
{
    static const Options facesByHeader = {
        "--header-row",   "4",          "--from-column",    "von (mm)", "--to-column", "bis (mm)",
        "--value-column", "Cl⁻ (M.-%)", "--exclude-column", "Bemerkung"};
    static const Options facesByPosition = {
        "--no-header", "--exclude-rows", "1-4", "--from-column",    "2", "--to-column",
        "3",           "--value-column", "6",   "--exclude-column", "7"};
    static const Options series48h = {"--model",       "continuous", "--hours",  "48",
                                      "--temperature", "20",         "--levels", "3.2,0.05"};
    static const std::map<char, Specimen> specimens = {
        {'A', {series48h, {"--slice-length", "0.4"}, facesByHeader, facesByPosition}},
        {'B',
         {{"--hours", "72", "--temperature", "23", "--levels", "3.2,0.05"},
          {"--slice-length", "0.3"},
          {"--header-row", "4", "--depth-column", "Tiefe (µm)", "--thickness-column", "Dicke (µm)",
           "--depth-unit", "um", "--value-column", "Cl⁻ (M.-%)"},
          {"--no-header", "--exclude-rows", "1-4", "--depth-column", "2", "--thickness-column", "3",
           "--depth-unit", "um", "--value-column", "6"}}},
        {'C', {series48h, {"--slice-length", "0.5"}, facesByHeader, facesByPosition}},
    };
    return specimens;
}

Options Joined(Options first, const Options& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The two lines a single fit is judged by (the factor on the standard output, its interval on
// the error output), as a batch's result line shows them:
// "Tortuosity = 0.461, interval 0.453 to 0.469".
std::string FactorAndInterval(const InProcessOutput& fit)
{
    std::istringstream lines(fit.out + fit.err);
    std::string factor;
    std::string interval;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("Tortuosity = ")) {
            factor = line;
        } else if (line.starts_with("interval: ")) {
            interval = line.substr(10, line.find(" (") - 10);
        }
    }
    return factor + ", interval " + interval;
}

// The twin's result, fitted in a folder of its own.
std::string TwinResult(char specimen)
{
    const ScratchDir dir;
    const Specimen& s = Specimens().at(specimen);
    const InProcessOutput twin = FitWith(Joined(
        Joined({FixturePath(std::string("plain-probe-") + specimen + ".txt")}, s.conditions),
        s.twinSlices));
    EXPECT_EQ(twin.exitCode, 0) << twin.err;
    std::string result = FactorAndInterval(twin);
    EXPECT_TRUE(result.starts_with("Tortuosity = ") && !result.ends_with("interval "))
        << twin.out << twin.err;
    return result;
}

// A case gives either the twin's factor (refusal empty) or a refusal: its exit code and
// the pieces of its message that name the cause and the cure.
struct LabFileCase {
    std::string name;
    std::string file;
    Options options;
    char twin = 0;
    int exitCode = 0;
    std::vector<std::string> refusal;
};

LabFileCase Fits(std::string name, std::string file, Options options, char twin)
{
    return {std::move(name), std::move(file), std::move(options), twin, 0, {}};
}

LabFileCase Refused(std::string name, std::string file, Options options,
                    std::vector<std::string> refusal)
{
    // Every refusal here is a fit that failed: exit code 1.
    return {std::move(name), std::move(file), std::move(options), 0, 1, std::move(refusal)};
}

void PrintTo(const LabFileCase& labCase, std::ostream* out)
{
    *out << labCase.name;
}

const std::vector<std::string> kPrograms = {"libreoffice", "gnumeric"};

// The text forms: comma with decimal points (an English profile), semicolons with decimal
// commas (a German one), tabs, "Unicode text" (UTF-16, tabs, decimal commas) and the German
// Windows CSV (Windows-1252, semicolons, decimal commas).
const std::vector<std::string> kTextForms = {"comma.csv", "semicolon.csv", "tab.txt", "utf16.txt",
                                             "windows-1252.csv"};

// In Windows-1252, which has no superscript minus, both programs wrote "Cl? (M.-%)": the
// value column is named by its place there.
Options ByHeaderIn(const std::string& suffix, char specimen)
{
    Options options = Specimens().at(specimen).byHeader;
    if (suffix.starts_with("windows-1252")) {
        std::replace(options.begin(), options.end(), std::string("Cl⁻ (M.-%)"), std::string("6"));
    }
    return options;
}

// "gnumeric-probes.ods Probe A by header"
std::string SheetCaseName(std::string file, const std::string& sheet, const char* how)
{
    file += ' ';
    file += sheet;
    file += how;
    return file;
}

std::vector<LabFileCase> EverySheetForm()
{
    std::vector<LabFileCase> cases;
    for (const std::string& program : kPrograms) {
        for (const auto& [specimen, s] : Specimens()) {
            const std::string sheet = std::string("Probe ") + specimen;
            for (const std::string& form : kTextForms) {
                std::string file = program + "-probe-";
                file += specimen;
                file += '-';
                file += form;
                cases.push_back(Fits(file + " by header", file,
                                     Joined(s.conditions, ByHeaderIn(form, specimen)), specimen));
                cases.push_back(Fits(file + " by position", file,
                                     Joined(s.conditions, s.byPosition), specimen));
            }
            for (const char* workbook : {"xlsx", "ods"}) {
                const std::string file = program + "-probes." + std::string(workbook);
                cases.push_back(Fits(SheetCaseName(file, sheet, " by header"), file,
                                     Joined(Joined(s.conditions, s.byHeader), {"--sheet", sheet}),
                                     specimen));
            }
            const std::string xlsx = program + "-probes.xlsx";
            cases.push_back(Fits(SheetCaseName(xlsx, sheet, " by position"), xlsx,
                                 Joined(Joined(s.conditions, s.byPosition), {"--sheet", sheet}),
                                 specimen));
        }
    }
    return cases;
}

std::vector<LabFileCase> WhatTheFilesHoldBeyondTheirSheets()
{
    const Specimen& a = Specimens().at('A');
    const Specimen& b = Specimens().at('B');
    const std::vector<std::string> noSheetD = {"has no sheet \"Probe D\"",
                                               "\"Probe A\", \"Probe B\", \"Probe C\""};
    // Specimen A's repeated slice kept: two rows for one slice, refused with the rows as the
    // sheet numbers them, in the text form as in the workbook.
    const Options keepingTheRepeat = {
        "--no-header", "--exclude-rows", "1-4", "--from-column", "2", "--to-column",
        "3",           "--value-column", "6"};
    const std::vector<std::string> overlap = {
        "rows 9 and 10: the slices overlap: row 9 ends at 20 mm, row 10 begins at 16 mm"};
    std::vector<LabFileCase> cases;
    for (const std::string& program : kPrograms) {
        const std::string ods = program + "-probes.ods";
        const std::string xlsx = program + "-probes.xlsx";
        // The hidden calibration sheet comes first in both workbooks: the first one shown is
        // specimen A's. ODS keeps the sheet hidden...
        cases.push_back(Fits(program + " ods without --sheet reads the first sheet shown", ods,
                             Joined(a.conditions, a.byHeader), 'A'));
        // ...but neither program, run headless, writes it hidden into an .xlsx (the sheet in
        // front, the first, is made visible), so the calibration sheet is read, and its three
        // columns hold no sixth.
        cases.push_back(
            Refused(program + " xlsx without --sheet reads the calibration its writer showed", xlsx,
                    Joined(a.conditions, a.byPosition),
                    {"sheet \"Kalibrierung\"", "--value-column \"6\": the table has 3 columns"}));
        cases.push_back(Refused(program + " xlsx has no sheet D", xlsx,
                                Joined(Joined(a.conditions, a.byPosition), {"--sheet", "Probe D"}),
                                noSheetD));
        cases.push_back(Refused(program + " ods has no sheet D", ods,
                                Joined(Joined(a.conditions, a.byHeader), {"--sheet", "Probe D"}),
                                noSheetD));
        cases.push_back(Refused(program + " semicolon A with its repeated slice",
                                program + "-probe-A-semicolon.csv",
                                Joined(a.conditions, keepingTheRepeat), overlap));
        cases.push_back(Refused(
            program + " xlsx A with its repeated slice", xlsx,
            Joined(Joined(a.conditions, keepingTheRepeat), {"--sheet", "Probe A"}), overlap));
        // Headers named without --header-row: the header is the first row, the title's.
        cases.push_back(Refused(
            program + " comma A named without its header row", program + "-probe-A-comma.csv",
            Joined(a.conditions, {"--from-column", "von (mm)", "--to-column", "bis (mm)",
                                  "--value-column", "Cl⁻ (M.-%)"}),
            {"--value-column \"Cl⁻ (M.-%)\": no such column", "\"Chloridprofil Probe A"}));
        // The encodings said outright read as found; the µ of B's header is its byte B5 in
        // Windows-1252.
        cases.push_back(Fits(program + " windows-1252 B with --encoding",
                             program + "-probe-B-windows-1252.csv",
                             Joined(Joined(b.conditions, ByHeaderIn("windows-1252", 'B')),
                                    {"--encoding", "windows-1252"}),
                             'B'));
        cases.push_back(
            Fits(program + " utf16 B with --encoding utf-16", program + "-probe-B-utf16.txt",
                 Joined(Joined(b.conditions, b.byHeader), {"--encoding", "utf-16"}), 'B'));
    }
    return cases;
}

std::string TestName(const std::string& caseName)
{
    std::string name;
    bool upper = true;
    for (const char c : caseName) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

class LabFile : public ::testing::TestWithParam<LabFileCase> {};

TEST_P(LabFile, GivesItsTwinsFactorOrIsRefusedWritingNothing)
{
    const LabFileCase& labCase = GetParam();
    const std::string expected = labCase.twin != 0 ? TwinResult(labCase.twin) : "";
    const ScratchDir dir;
    const InProcessOutput fit = FitWith(Joined({FixturePath(labCase.file)}, labCase.options));
    if (labCase.twin != 0) {
        EXPECT_EQ(fit.exitCode, 0) << fit.err;
        EXPECT_EQ(FactorAndInterval(fit), expected) << fit.err;
        return;
    }
    EXPECT_EQ(fit.exitCode, labCase.exitCode) << fit.out;
    for (const std::string& piece : labCase.refusal) {
        EXPECT_NE(fit.err.find(piece), std::string::npos) << fit.err;
    }
    EXPECT_EQ(std::count(fit.err.begin(), fit.err.end(), '\n'), 1) << fit.err;
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{}) << "no fitted file";
}

INSTANTIATE_TEST_SUITE_P(EverySheetForm, LabFile, ::testing::ValuesIn(EverySheetForm()),
                         [](const auto& param) { return TestName(param.param.name); });
INSTANTIATE_TEST_SUITE_P(BeyondTheSheets, LabFile,
                         ::testing::ValuesIn(WhatTheFilesHoldBeyondTheirSheets()),
                         [](const auto& param) { return TestName(param.param.name); });

// The result line of `sheet` in a batch's output: the line that names it.
std::string LineOf(const std::string& batchOutput, const std::string& sheet)
{
    std::istringstream lines(batchOutput);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(sheet) != std::string::npos) {
            return line;
        }
    }
    return "no line names " + sheet;
}

// A series in one workbook, each sheet a specimen with its own time and columns, fitted by
// a plan whose rows name the sheets.
TEST(LabFileSeries, APlanNamingTheSheetsFitsEachAsItsTwin)
{
    const ScratchDir dir;
    const std::string workbook = FixturePath("libreoffice-probes.xlsx");
    dir.Write("plan.csv",
              "file,sheet,model,hours,temperature,header-row,value-column,from-column,to-column,"
              "exclude-column,depth-column,thickness-column,depth-unit\n" +
                  workbook +
                  ",Probe A,continuous,48,20,4,Cl⁻ (M.-%),von (mm),bis (mm),Bemerkung,,,\n" +
                  workbook + ",Probe B,cell,72,23,4,Cl⁻ (M.-%),,,,Tiefe (µm),Dicke (µm),um\n");
    const InProcessOutput fit = FitWith({"--plan", "plan.csv", "--levels", "3.2,0.05"});
    EXPECT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_NE(LineOf(fit.out, "Probe A").find(TwinResult('A')), std::string::npos) << fit.out;
    EXPECT_NE(LineOf(fit.out, "Probe B").find(TwinResult('B')), std::string::npos) << fit.out;
    EXPECT_TRUE(fit.out.ends_with("2 fitted, 0 failed\n")) << fit.out;
}

// Every sheet shown, fitted with one set of options: A and C share their layout and series
// and fit as their twins, B's layers have no faces and fail alone, and the hidden
// calibration sheet is no specimen.
TEST(LabFileSeries, EachSheetFitsEverySheetShownAsASpecimen)
{
    const ScratchDir dir;
    const Specimen& a = Specimens().at('A');
    const InProcessOutput fit = FitWith(Joined(
        Joined({FixturePath("gnumeric-probes.ods"), "--each-sheet"}, a.conditions), a.byHeader));
    EXPECT_EQ(fit.exitCode, 1) << fit.err;
    EXPECT_NE(LineOf(fit.out, "Probe A").find(TwinResult('A')), std::string::npos) << fit.out;
    EXPECT_NE(LineOf(fit.out, "Probe C").find(TwinResult('C')), std::string::npos) << fit.out;
    EXPECT_NE(LineOf(fit.out, "Probe B").find("\"von (mm)\": no such column"), std::string::npos)
        << fit.out;
    EXPECT_EQ(fit.out.find("Kalibrierung"), std::string::npos) << fit.out;
    EXPECT_TRUE(fit.out.ends_with("2 fitted, 1 failed\n")) << fit.out;
}

} // namespace
