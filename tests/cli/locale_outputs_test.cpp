// tavrel-fit as a program under the user's locale (LC_ALL in its environment), writing a PDF
// report in the same run, which starts Qt, and Qt sets the C library's locale from the
// environment: the summary workbook, the CSV summary in both styles, the JSON records and the
// HTML report (its plots' captions among them) are the same bytes as under C, and a batch's
// result lines use the locale's decimal separator throughout.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"
#include "zip_archive.h"

#include <gtest/gtest.h>

#include <locale.h> // NOLINT(modernize-deprecated-headers): newlocale and uselocale are POSIX

#include <ostream>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

const std::string kFit = TAVREL_FIT_EXECUTABLE;

// A PDF report in the same run starts Qt, which sets the C library's locale; a build that
// writes no PDF (the sanitizers' own) has no Qt to do so.
#ifdef TAVREL_FIT_WRITES_PDF
const std::vector<std::string> kStartingQt = {"--report", "r.pdf"};
#else
const std::vector<std::string> kStartingQt;
#endif

struct LocaleCase {
    const char* name;
    char separator; // the locale's decimal separator
};

// Named in the tests' list by the locale alone.
void PrintTo(const LocaleCase& locale, std::ostream* out)
{
    *out << locale.name;
}

// Everything a run writes that the test compares.
struct Outputs {
    std::string sheetXml;
    std::string csv;
    std::string semicolonCsv;
    std::string json;
    std::string html;
    std::string lines;
};

bool Installed(const char* name)
{
    const locale_t locale = newlocale(LC_ALL_MASK, name, nullptr);
    if (locale != nullptr) {
        freelocale(locale);
    }
    return locale != nullptr;
}

ProcessResult FitUnder(const char* locale, std::vector<std::string> arguments)
{
    // Two files make a batch; the range puts the factor at its lower end, and so a note with
    // a number of its own beside the interval.
    // The report's date is fixed, as for a reproducible build.
    arguments.insert(arguments.begin(), {"/usr/bin/env", std::string("LC_ALL=") + locale,
                                         "SOURCE_DATE_EPOCH=1765000000", kFit, "a.txt", "b.txt",
                                         "--range", "0.5", "1.1"});
    ProcessResult result = RunProcess(arguments);
    EXPECT_EQ(result.exitCode, 0) << locale << ": " << result.err;
    return result;
}

Outputs RunUnder(const char* locale)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    Outputs outputs;
    const auto startingQt = [](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), kStartingQt.begin(), kStartingQt.end());
        return arguments;
    };
    outputs.lines = FitUnder(locale, startingQt({"--summary", "s.xlsx"})).out;
    outputs.json = FitUnder(locale, startingQt({"--json", "--summary", "s.csv"})).out;
    outputs.csv = ReadBytes("s.csv");
    FitUnder(locale, startingQt({"--summary", "semicolon.csv", "--csv-style", "semicolon"}));
    outputs.semicolonCsv = ReadBytes("semicolon.csv");
    FitUnder(locale, {"--report", "r.html"});
    outputs.html = ReadBytes("r.html");
    const std::string workbook = ReadBytes("s.xlsx");
    ZipArchive(workbook, "s.xlsx").Read("xl/worksheets/sheet1.xml", [&](std::string_view piece) {
        outputs.sheetXml += piece;
    });
    return outputs;
}

const Outputs& UnderC()
{
    static const Outputs outputs = RunUnder("C");
    return outputs;
}

class LocaleOutputs : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override
    {
        if (!Installed(GetParam().name)) {
            GTEST_SKIP() << "the locale " << GetParam().name
                         << " is not installed (scripts/install-deps test installs it)";
        }
    }
};

TEST_P(LocaleOutputs, FilesForProgramsAreTheSameBytesAsUnderC)
{
    const Outputs outputs = RunUnder(GetParam().name);
    // Numbers of the sheet printed with a decimal point: "<v>0.5</v>", never "<v>0,5</v>".
    EXPECT_NE(UnderC().sheetXml.find("<v>0.5</v>"), std::string::npos) << UnderC().sheetXml;
    EXPECT_EQ(outputs.sheetXml, UnderC().sheetXml);
    EXPECT_EQ(outputs.csv, UnderC().csv);
    EXPECT_EQ(outputs.semicolonCsv, UnderC().semicolonCsv);
    EXPECT_NE(UnderC().json.find("\"factor\":0.5"), std::string::npos) << UnderC().json;
    EXPECT_EQ(outputs.json, UnderC().json);
    EXPECT_NE(UnderC().html.find("Tortuosity = 0.500, 95 % interval"), std::string::npos);
    EXPECT_EQ(outputs.html, UnderC().html);
}

// The CSV for spreadsheets of a decimal-comma region, whole: semicolons between fields, decimal
// commas in the numbers and nowhere else, the note quoted for its semicolon.
TEST_P(LocaleOutputs, SemicolonCsvHasDecimalCommasInItsNumbersAlone)
{
    const std::string row =
        ";NaCl;100;25;ascending;10;0,500;0,054;0,0270192;0,0003825;0,500;0,501;"
        "\"factor at the lower end of the search range (0.5): likely causes, "
        "in order: slices longer than the 1 cm assumed (--slice-length), a time "
        "given too long; else the true factor is lower (--range); interval open "
        "below: it reaches 0.5\";;cell;1;7,50534e-10;linear;1,5e-09;;;;;\r\n";
    EXPECT_EQ(RunUnder(GetParam().name).semicolonCsv,
              "\xEF\xBB\xBF"
              "file;solute;hours;temperature;direction;n;factor;free_solution_coefficient;"
              "effective_coefficient;rms_misfit;interval_low;interval_high;note;error;model;"
              "slice_length_cm;effective_coefficient_m2_s;temperature_law;"
              "free_solution_coefficient_m2_s;level_high;level_low;sheet;header_row;columns\r\n"
              "a.txt" +
                  row + "b.txt" + row);
}

TEST_P(LocaleOutputs, BatchLinesUseOneDecimalSeparator)
{
    const std::string s(1, GetParam().separator);
    const auto line = [&s](const std::string& file) {
        return file + ": Tortuosity = 0" + s + "500, interval 0" + s + "500 (open) to 0" + s +
               "501 (factor at the lower end of the search range (0" + s +
               "5): likely causes, in order: slices longer than the 1 cm assumed "
               "(--slice-length), a time given too long; else the true factor is lower "
               "(--range))\n";
    };
    EXPECT_EQ(RunUnder(GetParam().name).lines,
              line("a.txt") + line("b.txt") + "2 fitted, 0 failed\n");
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleOutputs,
                         ::testing::Values(LocaleCase{"C", '.'}, LocaleCase{"de_DE.UTF-8", ','},
                                           LocaleCase{"fr_FR.UTF-8", ','},
                                           LocaleCase{"ja_JP.UTF-8", '.'}),
                         [](const ::testing::TestParamInfo<LocaleCase>& locale) {
                             std::string name = locale.param.name;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace tavrel::testing
