// tavrel-fit --report: the page of the example batch passes Debian's HTML checker, prints in
// a headless browser with every result and digest on A4 and its table and plots within the
// page, escapes every name, comes out byte for byte the same for one SOURCE_DATE_EPOCH, and
// is refused with nothing written where it cannot be made.
#include "file_bytes.h"
#include "file_digest.h"
#include "in_process_fit.h"
#include "png_picture.h"
#include "scratch_dir.h"
#include "shell_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavrel::testing::CommandOutput;
using tavrel::testing::FitWith;
using tavrel::testing::Installed;
using tavrel::testing::ReadBytes;
using tavrel::testing::ScratchDir;
using tavrel::testing::WithoutSpaces;

const fs::path kBatch = TAVREL_BATCH_EXAMPLES;
const fs::path kLab = TAVREL_LAB_EXAMPLES;

// Headless Chromium, as the tests run it: no sandbox (tests may run as root), no GPU.
std::string Chromium(const std::string& options, const fs::path& page)
{
    return "chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars "
           "--no-pdf-header-footer " +
           options + " 'file://" + fs::absolute(page).string() + "' >/dev/null 2>&1";
}

class HtmlReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"tidy", "chromium", "pdftotext", "pdfinfo"}) {
            if (!Installed(tool)) {
                GTEST_SKIP() << tool << " is not installed: run scripts/install-deps test";
            }
        }
        for (const char* name : {"sample-A.txt", "sample-B.txt", "sample-C.txt"}) {
            files_.push_back((kBatch / name).string());
        }
    }

    std::vector<std::string> files_;
};

TEST_F(HtmlReport, ExampleBatchPassesTheCheckerAndPrintsEveryResultAndDigest)
{
    const ScratchDir dir;
    std::vector<std::string> arguments = {"--output-dir", "out", "--report", "report.html"};
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    const auto run = FitWith(arguments);
    ASSERT_EQ(run.exitCode, 1) << run.err; // sample-C fails, and the report says why
    const auto [tidy, complaints] = CommandOutput("tidy -errors -q report.html 2>&1");
    EXPECT_TRUE(tidy) << complaints;

    const std::string html = ReadBytes("report.html");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("src="), std::string::npos) << "nothing is fetched";
    EXPECT_EQ(html.find("href=\"http"), std::string::npos);
    // Each fitted file's plot has its residual panel, a plain fit's too.
    std::size_t panels = 0;
    for (auto at = html.find("residual (measured"); at != std::string::npos;
         at = html.find("residual (measured", at + 1)) {
        ++panels;
    }
    EXPECT_EQ(panels, 2U);

    ASSERT_EQ(std::system(Chromium("--print-to-pdf=report.pdf", "report.html").c_str()), 0);
    const auto [info, pages] = CommandOutput("pdfinfo report.pdf");
    EXPECT_NE(pages.find("pts (A4)"), std::string::npos) << pages;
    const auto [read, text] = CommandOutput("pdftotext -layout report.pdf -");
    ASSERT_TRUE(read);
    for (const char* shown : {"0.500", "0.452 to 0.550", "0.803", "\"0.27l\" is an invalid float",
                              "sample-C.txt", "2 fitted, 1 failed", "Assumptions"}) {
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    }
    const std::string compact = WithoutSpaces(text);
    for (const std::string& file : files_) {
        EXPECT_NE(compact.find(tavrel::cli::Sha256Hex(ReadBytes(file))), std::string::npos) << file;
    }
}

TEST_F(HtmlReport, PageShowsTheTableAndEveryPlotWithinItsWidth)
{
    const ScratchDir dir;
    std::vector<std::string> arguments = {"--output-dir", "out", "--report", "report.html"};
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    ASSERT_EQ(FitWith(arguments).exitCode, 1);
    // A window narrower than the page's widest setting, as a printed A4 page is.
    ASSERT_EQ(std::system(
                  Chromium("--window-size=760,5000 --screenshot=page.png", "report.html").c_str()),
              0);
    const auto picture = tavrel::testing::ReadPng("page.png");
    ASSERT_TRUE(picture.has_value());
    const auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
    // The fitted curve's pure red, which no dark red message text reaches.
    const auto red = [](int r, int g, int b) { return r > 230 && g < 60 && b < 60; };
    const auto grey = [](int r, int g, int b) { return r == g && g == b && r > 225 && r < 240; };
    // Nothing reaches the right edge: no table, plot or name wider than the window.
    for (std::uint32_t y = 0; y < picture->height; ++y) {
        for (std::uint32_t x = picture->width - 6; x < picture->width; ++x) {
            ASSERT_TRUE(picture->Is(x, y, white)) << "drawn at the edge: " << x << ", " << y;
        }
    }
    // The tables' grey headings come before the plots, and each fitted file's red curve
    // stands in a band of its own.
    std::vector<std::uint32_t> greyRows;
    std::vector<std::uint32_t> redRows;
    for (std::uint32_t y = 0; y < picture->height; ++y) {
        bool hasGrey = false;
        bool hasRed = false;
        for (std::uint32_t x = 0; x < picture->width; ++x) {
            hasGrey = hasGrey || picture->Is(x, y, grey);
            hasRed = hasRed || picture->Is(x, y, red);
        }
        if (hasGrey) {
            greyRows.push_back(y);
        }
        if (hasRed) {
            redRows.push_back(y);
        }
    }
    ASSERT_FALSE(greyRows.empty());
    ASSERT_FALSE(redRows.empty());
    EXPECT_LT(greyRows.front(), redRows.front());
    int bands = 1;
    std::string starts = std::to_string(redRows.front());
    for (std::size_t i = 1; i < redRows.size(); ++i) {
        if (redRows[i] - redRows[i - 1] > 100) {
            ++bands;
            starts += " " + std::to_string(redRows[i]);
        }
    }
    EXPECT_EQ(bands, 2) << "one band for each of the two fitted curves; bands start at rows "
                        << starts;
}

TEST_F(HtmlReport, NamesAreEscapedWhereverTheyLand)
{
    const ScratchDir dir;
    const std::string worked = ReadBytes(files_[0]);
    const std::vector<std::string> names = {"<b>bold<i>.txt",       "a&b.txt",
                                            "\"quoted\" 'too'.txt", "comma,name.txt",
                                            "line\nbreak.txt",      "=HYPERLINK(1).txt"};
    std::vector<std::string> arguments = {"--output-dir", "out",      "--plot",
                                          "plots",        "--report", "report.html"};
    for (const std::string& name : names) {
        dir.Write(name, worked);
        arguments.push_back(name);
    }
    const auto run = FitWith(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto [tidy, complaints] = CommandOutput("tidy -errors -q report.html 2>&1");
    EXPECT_TRUE(tidy) << complaints;
    const std::string html = ReadBytes("report.html");
    for (const char* raw : {"<b>bold", "a&b", "\"quoted\""}) {
        EXPECT_EQ(html.find(raw), std::string::npos) << raw;
    }
    for (const char* escaped :
         {"&lt;b&gt;bold&lt;i&gt;.txt", "a&amp;b.txt", "&quot;quoted&quot; &#39;too&#39;.txt",
          "comma,name.txt", "=HYPERLINK(1).txt"}) {
        EXPECT_NE(html.find(escaped), std::string::npos) << escaped;
    }
}

TEST_F(HtmlReport, SameSourceDateEpochGivesTheSameBytes)
{
    const ScratchDir dir;
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1765000000", 1), 0);
    std::vector<std::string> arguments = {"--output-dir", "out", "--report", "first.html"};
    arguments.insert(arguments.end(), files_.begin(), files_.end());
    (void)FitWith(arguments);
    arguments[3] = "second.html";
    (void)FitWith(arguments);
    unsetenv("SOURCE_DATE_EPOCH");
    const std::string first = ReadBytes("first.html");
    EXPECT_NE(first.find("2025-12-06 05:46:40 UTC"), std::string::npos);
    std::string second = ReadBytes("second.html");
    // The command line names its own report.
    const auto at = second.find("second.html");
    ASSERT_NE(at, std::string::npos);
    second.replace(at, 11, "first.html");
    EXPECT_EQ(first, second);
}

TEST_F(HtmlReport, ReportThatCannotBeMadeIsRefusedWithNothingWritten)
{
    const struct {
        std::vector<std::string> arguments;
        const char* epoch;
        const char* message;
    } cases[] = {
        {{"--report", "profile.html", "A.txt", "profile.html"}, nullptr, "the report"},
        {{"--report", "report.txt", "A.txt"}, nullptr, "give a name ending in .html or .pdf"},
        // In process no PDF maker is at hand: the program's own main supplies it.
        {{"--report", "report.pdf", "A.txt"}, nullptr, "writes no PDF"},
        {{"--report", "report.html", "--summary", "report.html", "A.txt"}, nullptr, "report.html"},
        {{"--report", "report.html", "A.txt"}, "yesterday", "SOURCE_DATE_EPOCH"},
    };
    for (const auto& [arguments, epoch, message] : cases) {
        const ScratchDir dir;
        dir.Write("A.txt", ReadBytes(files_[0]));
        dir.Write("profile.html", ReadBytes(files_[1])); // a measured file, whatever its name
        if (epoch != nullptr) {
            setenv("SOURCE_DATE_EPOCH", epoch, 1);
        }
        const auto run = FitWith(arguments);
        unsetenv("SOURCE_DATE_EPOCH");
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(".")) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"A.txt", "profile.html"})) << message;
    }
}

TEST_F(HtmlReport, SharedFactorGetsItsSeriesSection)
{
    const ScratchDir dir;
    for (const auto& entry : fs::directory_iterator(kLab)) {
        fs::copy_file(entry.path(), entry.path().filename());
    }
    const auto run = FitWith({"--plan", "plan.csv", "--model", "continuous", "--levels", "3.2,fit",
                              "--shared-factor", "--report", "report.html"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string html = ReadBytes("report.html");
    EXPECT_NE(html.find("Shared factor, all files"), std::string::npos);
    EXPECT_NE(html.find("3 specimens share the factor"), std::string::npos);
    EXPECT_NE(html.find("F = "), std::string::npos);
    const auto [tidy, complaints] = CommandOutput("tidy -errors -q report.html 2>&1");
    EXPECT_TRUE(tidy) << complaints;
}

} // namespace
