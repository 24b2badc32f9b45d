// The summary as a workbook (--summary FILE.xlsx) read back with the program's own workbook
// reader: the CSV's records in typed cells under a frozen header with units; and the
// summary CSV's guard against text a spreadsheet would take for a formula.
#include "csv_rows.h"
#include "environment_variable.h"
#include "file_bytes.h"
#include "in_process_fit.h"
#include "run_error.h"
#include "scratch_dir.h"
#include "shown_name.h"
#include "summary_records.h"
#include "summary_workbook.h"
#include "summary_writer.h"
#include "workbook_sheet.h"
#include "zip_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

// The same batch summarised both ways.
struct Summaries {
    Rows csv;
    Rows sheet;           // each row padded with empty cells to the CSV's width
    std::string sheetXml; // the worksheet part as the workbook stores it
};

Summaries SummariseBoth(const std::vector<std::string>& files)
{
    for (const char* summary : {"summary.csv", "summary.xlsx"}) {
        std::vector<std::string> arguments = files;
        arguments.insert(arguments.end(), {"--summary", summary, "--output-dir", "fitted"});
        const InProcessOutput fit = FitWith(arguments);
        EXPECT_NE(fit.exitCode, 2) << fit.err;
    }
    Summaries both;
    both.csv = ParseCsv(ReadBytes("summary.csv"));
    const std::string workbook = ReadBytes("summary.xlsx");
    for (const TableRow& row : ReadWorkbookSheet(workbook, std::nullopt, "summary.xlsx").rows) {
        both.sheet.push_back(row.cells);
        both.sheet.back().resize(both.csv.front().size());
    }
    ZipArchive archive(workbook, "summary.xlsx");
    archive.Read("xl/worksheets/sheet1.xml",
                 [&both](std::string_view piece) { both.sheetXml += piece; });
    return both;
}

std::optional<double> Number(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? std::optional(value)
                                                                    : std::nullopt;
}

// The opening tag of the cell at `reference` ("G2"), or "" when the sheet has no such cell.
std::string CellTag(const std::string& xml, const std::string& reference)
{
    const std::size_t start = xml.find("<c r=\"" + reference + "\"");
    return start == std::string::npos ? "" : xml.substr(start, xml.find('>', start) - start + 1);
}

std::string Reference(std::size_t column, std::size_t row)
{
    std::string reference = std::to_string(row + 1);
    reference.insert(reference.begin(), static_cast<char>('A' + column));
    return reference;
}

const std::vector<std::string> kBatch = {TAVREL_BATCH_EXAMPLES "/sample-A.txt",
                                         TAVREL_BATCH_EXAMPLES "/sample-B.txt",
                                         TAVREL_BATCH_EXAMPLES "/sample-C.txt"};

TEST(SummaryWorkbook, HoldsTheCsvRecordsInTypedCells)
{
    const ScratchDir dir;
    const Summaries both = SummariseBoth(kBatch);
    ASSERT_EQ(both.csv.size(), 4U);
    ASSERT_EQ(both.sheet.size(), both.csv.size());

    // The header: the CSV's names, with the unit where a field has one.
    for (std::size_t column = 0; column < both.csv[0].size(); ++column) {
        EXPECT_EQ(both.sheet[0][column], cli::WorkbookHeading(both.csv[0][column]));
    }
    EXPECT_EQ(std::vector<std::string>(both.sheet[0].begin(), both.sheet[0].begin() + 4),
              (std::vector<std::string>{"file", "solute", "hours (h)", "temperature (°C)"}));
    EXPECT_EQ(both.sheet[0][16], "effective_coefficient (m²/s)");

    for (std::size_t row = 1; row < both.csv.size(); ++row) {
        for (std::size_t column = 0; column < both.csv[row].size(); ++column) {
            const std::string& csv = both.csv[row][column];
            const std::string& cell = both.sheet[row][column];
            const std::string tag = CellTag(both.sheetXml, Reference(column, row));
            const std::string where = Reference(column, row) + ": " + csv;
            if (csv.empty()) {
                EXPECT_EQ(tag, "") << where << ": an empty field is no cell";
            } else if (const std::optional<double> number = Number(csv)) {
                // "0.500" in the CSV is the number 0.5 in the sheet.
                EXPECT_EQ(Number(cell), number) << where;
                EXPECT_EQ(tag.find(" t="), std::string::npos) << where << ": a number cell";
            } else {
                EXPECT_EQ(cell, csv) << where;
                EXPECT_NE(tag.find("t=\"inlineStr\""), std::string::npos) << where << ": " << tag;
            }
        }
    }
    EXPECT_EQ(both.sheet[3][13], "\"0.27l\" is an invalid float");
    EXPECT_EQ(both.sheetXml.find("<f>"), std::string::npos) << "no formula anywhere";

    // The header row stays in view as the rows scroll.
    const std::size_t pane = both.sheetXml.find("<pane ");
    ASSERT_NE(pane, std::string::npos);
    EXPECT_EQ(both.sheetXml.substr(pane, both.sheetXml.find("/>", pane) + 2 - pane),
              "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>");
    EXPECT_EQ(TemporariesUnder(), std::vector<std::string>{});
}

// Names no file has here, each ending in an error row: the name in the CSV and the sheet, the
// CSV's text marked where a spreadsheet would start a formula.
TEST(SummaryWorkbook, NamesComeBackAsTheSameStrings)
{
    struct Case {
        std::string name;
        std::string inCsv;   // the file field: the shown name, marked where it starts a formula
        std::string inError; // the name as the sheet's error quotes it
    };
    std::vector<Case> cases = {
        {"less<than.txt", "less<than.txt", "\"less<than.txt\""},
        {"amp&ersand.txt", "amp&ersand.txt", "\"amp&ersand.txt\""},
        {"say \"so\".txt", "say \"so\".txt", "\"say \"so\".txt\""},
        {"comma,name.txt", "comma,name.txt", "\"comma,name.txt\""},
        // Escaped, so already text; the error holds the line break, which XML can.
        {"line\nbreak.txt", "'line'$'\\n''break.txt'", "\"line\nbreak.txt\""},
        {"=HYPERLINK(\"x\").txt", "'=HYPERLINK(\"x\").txt", "\"=HYPERLINK(\"x\").txt\""},
        {"+1.txt", "'+1.txt", "\"+1.txt\""},
        {"-1.txt", "'-1.txt", "\"-1.txt\""},
        {"@x.txt", "'@x.txt", "\"@x.txt\""},
        // What XML cannot hold: a control character, a byte that is not UTF-8.
        {"bell\a.txt", "'bell'$'\\a''.txt'", "\"bell\\a.txt\""},
        {"nonchar\xef\xbf\xbe.txt", "'nonchar'$'\\357\\277\\276''.txt'",
         "\"nonchar\xef\xbf\xbd.txt\""},
    };
#ifndef _WIN32
    // Windows names are UTF-16: the command line cannot hand over one that is not UTF-8.
    cases.push_back({"byte\xff.txt", "'byte'$'\\377''.txt'", "\"byte\\377.txt\""});
#endif
    std::vector<std::string> files(cases.size());
    std::transform(cases.begin(), cases.end(), files.begin(), [](const Case& c) { return c.name; });
    const ScratchDir dir;
    const Summaries both = SummariseBoth(files);
    ASSERT_EQ(both.csv.size(), cases.size() + 1);
    ASSERT_EQ(both.sheet.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::size_t row = i + 1;
        EXPECT_EQ(both.csv[row][0], cases[i].inCsv);
        EXPECT_EQ(both.sheet[row][0], cli::ShownName(cases[i].name)) << "as the CSV shows it";
        EXPECT_NE(CellTag(both.sheetXml, Reference(0, row)).find("t=\"inlineStr\""),
                  std::string::npos)
            << cases[i].inCsv;
        EXPECT_EQ(both.csv[row][13], "Unable to open file " + Quoted(cases[i].name));
        EXPECT_EQ(both.sheet[row][13], "Unable to open file " + cases[i].inError);
    }
    EXPECT_EQ(both.sheetXml.find("<f>"), std::string::npos) << "no formula anywhere";
}

TEST(SummaryWorkbook, AnInputNamedAsTheSummaryIsRefusedWithNothingWritten)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("plan.xlsx", "not a workbook, but an input all the same");
    const auto before = FolderSnapshot();
    const InProcessOutput fit = FitWith({"a.txt", "plan.xlsx", "--summary", "./plan.xlsx"});
    EXPECT_EQ(fit.exitCode, 2);
    EXPECT_EQ(fit.err, "tavrel-fit: the summary \"./plan.xlsx\" and the measured file "
                       "\"plan.xlsx\" are the same file: nothing was fitted\n");
    EXPECT_EQ(FolderSnapshot(), before);
}

TEST(SummaryWorkbook, OnlyANameEndingInXlsxAsksForAWorkbook)
{
    const std::vector<std::pair<std::string, bool>> cases = {
        {"s.xlsx", true},   {"S.XLSX", true}, {"dir/s.XlSx", true},  {".xlsx", true},
        {"s.csv", false},   {"xlsx", false},  {"s.xlsx.csv", false}, {"s.xls", false},
        {"s.xlsx ", false}, {"", false},
    };
    for (const auto& [name, workbook] : cases) {
        EXPECT_EQ(cli::IsWorkbookName(name), workbook) << name;
    }
}

// Only text taken from outside is marked; numbers, negative ones too, never are.
TEST(SummaryCsv, TextThatWouldStartAFormulaGetsAnApostrophe)
{
    struct Case {
        std::string file;
        std::string error;
        std::string row; // the row's first fields, as far as the error
    };
    const std::vector<Case> cases = {
        {"plain.txt", "bad", "plain.txt,NaCl,100,-5,ascending,,,,,,,,,bad"},
        {"=1+1.txt", "=cmd", "'=1+1.txt,NaCl,100,-5,ascending,,,,,,,,,'=cmd"},
        {"+a.txt", "-b", "'+a.txt,NaCl,100,-5,ascending,,,,,,,,,'-b"},
        {"@a.txt", "\tb", "'@a.txt,NaCl,100,-5,ascending,,,,,,,,,'\tb"},
        {"a=b.txt", "\rb", "a=b.txt,NaCl,100,-5,ascending,,,,,,,,,\"'\rb\""},
        {"=a,b.txt", "", "\"'=a,b.txt\",NaCl,100,-5,ascending,,,,,,,,,"},
    };
    FitInputs inputs;
    inputs.hours = 100;
    inputs.temperature = -5;
    for (const Case& c : cases) {
        cli::FileReport report;
        report.file = c.file;
        report.error = c.error;
        const std::string row = cli::SummaryCsvRow(report, inputs);
        EXPECT_EQ(row.substr(0, c.row.size() + 1), c.row + ",") << c.file;
    }
}

// The semicolon style quotes what its own separator would break and gives numbers a
// decimal comma; names and messages keep their points and commas as they are.
TEST(SummaryCsv, EachStyleQuotesItsOwnSeparatorAndTheSemicolonOneWritesDecimalCommas)
{
    struct Case {
        std::string file;
        std::string comma;     // the row as far as the hours, comma style
        std::string semicolon; // and semicolon style
    };
    const std::vector<Case> cases = {
        {"plain.txt", "plain.txt,NaCl,48.5,", "plain.txt;NaCl;48,5;"},
        {"a;b.txt", "a;b.txt,NaCl,48.5,", "\"a;b.txt\";NaCl;48,5;"},
        {"a,b.txt", "\"a,b.txt\",NaCl,48.5,", "a,b.txt;NaCl;48,5;"},
        {"say \"hi\".txt", "\"say \"\"hi\"\".txt\",NaCl,48.5,",
         "\"say \"\"hi\"\".txt\";NaCl;48,5;"},
        {"=1;2.txt", "'=1;2.txt,NaCl,48.5,", "\"'=1;2.txt\";NaCl;48,5;"},
    };
    FitInputs inputs;
    inputs.hours = 48.5;
    for (const Case& c : cases) {
        cli::FileReport report;
        report.file = c.file;
        report.error = "line 1;\nline 2.";
        const std::string comma = cli::SummaryCsvRow(report, inputs);
        const std::string semicolon =
            cli::SummaryCsvRow(report, inputs, {}, cli::CsvStyle::Semicolon);
        EXPECT_EQ(comma.substr(0, c.comma.size()), c.comma) << c.file;
        EXPECT_EQ(semicolon.substr(0, c.semicolon.size()), c.semicolon) << c.file;
        // A line break and a point in text stay, quoted in either style.
        EXPECT_NE(comma.find(",\"line 1;\nline 2.\","), std::string::npos) << comma;
        EXPECT_NE(semicolon.find(";\"line 1;\nline 2.\";"), std::string::npos) << semicolon;
    }
    EXPECT_EQ(cli::SummaryCsvHeader({}, cli::CsvStyle::Semicolon).substr(0, 21),
              "\xEF\xBB\xBF"
              "file;solute;hours;");
    EXPECT_EQ(cli::SummaryCsvHeader().substr(0, 17), "file,solute,hours");
}

// --csv-style is a batch's output option for a CSV summary: refused where it would change
// nothing, and never a plan's column.
TEST(SummaryCsv, AStyleWithoutACsvSummaryIsRefusedWithNothingWritten)
{
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string err; // its first line
    };
    const std::vector<Case> cases = {
        {"no summary",
         {"a.txt", "--csv-style", "semicolon"},
         "tavrel-fit: --csv-style: it sets the style of the summary CSV: give --summary "
         "FILE.csv"},
        {"a workbook",
         {"a.txt", "--csv-style", "comma", "--summary", "s.XLSX"},
         "tavrel-fit: --csv-style: \"s.XLSX\" is a workbook, whose numbers are numbers in any "
         "region: give a name ending in .csv, or leave --csv-style out"},
        {"an unknown style",
         {"a.txt", "--csv-style", "tab", "--summary", "s.csv"},
         "tavrel-fit: --csv-style: tab not in {comma,semicolon}"},
        {"a plan's column",
         {"--plan", "plan.csv", "--summary", "s.csv"},
         "tavrel-fit: \"plan.csv\", row 1: the column \"csv-style\" is not an option; a "
         "plan's columns are file, group, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir;
        dir.Write("a.txt", kWorkedExample);
        dir.Write("plan.csv", "file,csv-style\na.txt,semicolon\n");
        const auto before = FolderSnapshot();
        const InProcessOutput fit = FitWith(c.arguments);
        EXPECT_EQ(fit.exitCode, 2);
        EXPECT_EQ(fit.out, "");
        EXPECT_EQ(fit.err.substr(0, c.err.size()), c.err) << fit.err;
        EXPECT_EQ(FolderSnapshot(), before);
    }
}

// The workbook's properties hold the date of SOURCE_DATE_EPOCH as its creation and last
// change, so that the same inputs give the same bytes; a date that is not whole seconds
// refuses the run, as it does a report's.
TEST(SummaryWorkbook, DatesFollowSourceDateEpoch)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    const auto core = [](const std::string& workbook) {
        std::string xml;
        ZipArchive(ReadBytes(workbook), workbook)
            .Read("docProps/core.xml", [&xml](std::string_view piece) { xml += piece; });
        return xml;
    };
    struct Case {
        const char* epoch;
        const char* date;
    };
    // The library takes 0 for "now": the first second of 1970 comes out as the next one.
    for (const Case& c :
         {Case{"1765000000", "2025-12-06T05:46:40Z"}, Case{"4107542399", "2100-02-28T23:59:59Z"},
          Case{"0", "1970-01-01T00:00:01Z"}}) {
        SCOPED_TRACE(c.epoch);
        std::vector<std::string> workbooks;
        {
            const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", c.epoch);
            for (const char* name : {"first.xlsx", "second.xlsx"}) {
                const InProcessOutput fit =
                    FitWith({"a.txt", "b.txt", "--summary", name, "--output-dir", "fitted"});
                EXPECT_EQ(fit.exitCode, 0) << fit.err;
                workbooks.push_back(ReadBytes(name));
            }
        }
        EXPECT_TRUE(workbooks[0] == workbooks[1]) << "the two runs' workbooks differ";
        const std::string xml = core("first.xlsx");
        for (const char* property : {"dcterms:created", "dcterms:modified"}) {
            EXPECT_NE(xml.find("<" + std::string(property) + " xsi:type=\"dcterms:W3CDTF\">" +
                               c.date + "</" + property + ">"),
                      std::string::npos)
                << xml;
        }
    }
    const EnvironmentVariable epoch("SOURCE_DATE_EPOCH", "yesterday");
    const InProcessOutput refused = FitWith({"a.txt", "--summary", "refused.xlsx"});
    // A CSV summary carries no date, and so reads none.
    const InProcessOutput csv = FitWith({"a.txt", "--summary", "s.csv", "--output-dir", "fitted"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "tavrel-fit: SOURCE_DATE_EPOCH is \"yesterday\": give the date as "
                           "whole seconds since 1970-01-01 00:00 UTC: nothing was fitted\n");
    EXPECT_FALSE(fs::exists("refused.xlsx"));
    EXPECT_EQ(csv.exitCode, 0) << csv.err;
}

} // namespace
} // namespace tavrel::testing
