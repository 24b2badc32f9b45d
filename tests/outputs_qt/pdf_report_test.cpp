// tavrel-fit --report FILE.pdf, run as the program: an A4 document that poppler reads and
// renders page by page, with every specimen's factor and SHA-256, the specimens' table
// repeating its heading on each page it covers and no row split across pages, names shown
// as they are, "page N of M" at each foot, the plots drawn, and the same bytes for one
// SOURCE_DATE_EPOCH.
#include "file_bytes.h"
#include "file_digest.h"
#include "png_picture.h"
#include "scratch_dir.h"
#include "shell_commands.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tavrel::testing::CommandOutput;
using tavrel::testing::Installed;
using tavrel::testing::ReadBytes;
using tavrel::testing::ScratchDir;
using tavrel::testing::WithoutSpaces;

const fs::path kBatch = TAVREL_BATCH_EXAMPLES;

// One word for sh, whatever its bytes: in single quotes, each quote of its own closed out.
std::string Quoted(const std::string& word)
{
    // The name with quotes, one with a line feed and one with angle brackets all reach the program
    // unchanged this way, since sh expands nothing between single quotes. A quote inside closes
    // the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// tavrel-fit's exit code, run with `arguments` and a fixed SOURCE_DATE_EPOCH, without a
// display: the PDF needs none.
int RunFit(const std::vector<std::string>& arguments)
{
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SOURCE_DATE_EPOCH=1700000000 " +
                          Quoted(TAVREL_FIT_EXECUTABLE);
    // Each argument is quoted on its own, so one vector entry stays one argument even when it
    // holds blanks or a line feed.
    for (const std::string& argument : arguments) {
        command += ' ';
        command += Quoted(argument);
    }
    // What the program says on stderr lands in fit.err in the current folder, and each run
    // overwrites it. Read it before the next RunFit.
    const int status = std::system((command + " >/dev/null 2>fit.err").c_str());
    // std::system gives a wait status, not an exit code, so it has to be unpacked. The -1 for an
    // abnormal end equals none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives 0 when pdfinfo fails or prints no page count, so callers assert a minimum before they loop
// over pages. The 6 skips "Pages:", and std::stoi passes over the blanks that follow.
int PageCount(const std::string& pdf)
{
    const auto [ok, info] = CommandOutput("pdfinfo " + Quoted(pdf));
    const std::size_t at = info.find("Pages:");
    return ok && at != std::string::npos ? std::stoi(info.substr(at + 6)) : 0;
}

// First and last page are the same number, so only that page is extracted, and the final dash
// sends it to stdout. The success flag is dropped: a failed extraction shows as text missing from
// the page.
std::string PageText(const std::string& pdf, int page)
{
    const std::string number = std::to_string(page);
    return CommandOutput("pdftotext -f " + number + " -l " + number + " " + Quoted(pdf) + " -")
        .second;
}

class PdfReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running, so no test meets a missing tool
        // halfway. The first one missing ends the check.
        for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
            if (!Installed(tool)) {
                GTEST_SKIP() << tool << " is not installed: run scripts/install-deps test";
            }
        }
    }
};

TEST_F(PdfReport, ExampleBatchIsA4WithEveryResultDigestAndPageNumber)
{
    const ScratchDir dir;
    std::vector<std::string> files;
    for (const char* name : {"sample-A.txt", "sample-B.txt", "sample-C.txt"}) {
        files.push_back((kBatch / name).string());
    }
    std::vector<std::string> arguments = {"--output-dir", "out", "--report", "report.pdf"};
    arguments.insert(arguments.end(), files.begin(), files.end());
    ASSERT_EQ(RunFit(arguments), 1) << ReadBytes("fit.err"); // sample-C fails, the report says why
    EXPECT_EQ(ReadBytes("fit.err").find("Qt"), std::string::npos) << "Qt's remarks stay out";

    const auto [info, text] = CommandOutput("pdfinfo report.pdf");
    ASSERT_TRUE(info) << "poppler reads the document";
    EXPECT_NE(text.find("pts (A4)"), std::string::npos) << text;
    const int pages = PageCount("report.pdf");
    ASSERT_GE(pages, 2);
    ASSERT_EQ(std::system("pdftoppm -r 30 -png report.pdf page"), 0);
    int rendered = 0;
    // The iterator does not descend, so pictures under out are not counted, only the pages
    // rendered here.
    for (const auto& entry : fs::directory_iterator(".")) {
        rendered += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(rendered, pages) << "every page renders";

    const auto [read, all] = CommandOutput("pdftotext report.pdf -");
    ASSERT_TRUE(read);
    // These are sought in the text as extracted, line breaks included, so each phrase has to come
    // out unbroken on one line.
    for (const char* shown : {"Tortuosity fit report", "0.500", "0.452 to 0.550", "0.803",
                              "\"0.27l\" is an invalid float", "sample-C.txt", "2 fitted, 1 failed",
                              "Each specimen", "Assumptions", "How far to trust the factor"}) {
        EXPECT_NE(all.find(shown), std::string::npos) << shown;
    }
    // A digest is 64 hex digits and may be broken up in the extracted text, so it is sought with
    // the spaces taken out. The long table's test is stricter and wants it whole.
    const std::string compact = WithoutSpaces(all);
    for (const std::string& file : files) {
        EXPECT_NE(compact.find(tavrel::cli::Sha256Hex(ReadBytes(file))), std::string::npos) << file;
    }
    // pdfinfo's count supplies M, so a foot that disagrees with the real number of pages fails as
    // well as one with a wrong N.
    for (int page = 1; page <= pages; ++page) {
        const std::string foot = "page " + std::to_string(page) + " of " + std::to_string(pages);
        EXPECT_NE(PageText("report.pdf", page).find(foot), std::string::npos) << foot;
    }
}

TEST_F(PdfReport, PlotsAreDrawnWithTheFittedCurveAndTheMeasuredPoints)
{
    const ScratchDir dir;
    ASSERT_EQ(RunFit({"--output-dir", "out", "--report", "report.pdf",
                      (kBatch / "sample-A.txt").string()}),
              0);
    ASSERT_EQ(std::system("pdftoppm -r 100 -png report.pdf page"), 0);
    // The fitted curve's pure red; the measured points black, among the curve.
    const auto red = [](int r, int g, int b) { return r > 230 && g < 60 && b < 60; };
    // The limits leave some room for smoothing, but the blended pixels at the edge of a stroke may
    // count as neither colour.
    const auto black = [](int r, int g, int b) { return r < 40 && g < 40 && b < 40; };
    bool found = false;
    for (const auto& entry : fs::directory_iterator(".")) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const auto picture = tavrel::testing::ReadPng(entry.path());
        ASSERT_TRUE(picture.has_value());
        // The box starts inside out, left at the full width and right at 0, so the first red pixel
        // sets all four sides.
        std::uint32_t left = picture->width;
        std::uint32_t right = 0;
        std::uint32_t top = picture->height;
        std::uint32_t bottom = 0;
        std::size_t reds = 0;
        for (std::uint32_t y = 0; y < picture->height; ++y) {
            for (std::uint32_t x = 0; x < picture->width; ++x) {
                if (picture->Is(x, y, red)) {
                    ++reds;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        // A page with hardly any red has no fitted curve to judge. Passing this point also means
        // the box is no longer inside out, so the unsigned right - left below cannot wrap.
        if (reds < 200) {
            continue;
        }
        found = true;
        // Only the box around the curve is searched, so black text elsewhere on the page cannot
        // stand in for the points.
        std::size_t blacks = 0;
        for (std::uint32_t y = top; y <= bottom; ++y) {
            for (std::uint32_t x = left; x <= right; ++x) {
                blacks += picture->Is(x, y, black) ? 1 : 0;
            }
        }
        // Ten measured points of a few pixels across, and the curve across most of the page.
        EXPECT_GT(blacks, 60U) << entry.path();
        EXPECT_GT(right - left, picture->width / 2) << entry.path();
    }
    // Without this, a report with no curve at all would pass, every page having been skipped.
    EXPECT_TRUE(found) << "a page with the fitted curve";
}

TEST_F(PdfReport, LongTableRepeatsItsHeadingAndKeepsEachRowOnOnePage)
{
    const ScratchDir dir;
    const std::string profile = ReadBytes(kBatch / "sample-A.txt");
    // Names a careless writer would mangle, among many plain ones.
    std::vector<std::string> names = {"a<b&c>.txt", "\"quoted\" 'name'.txt", "comma,name.txt",
                                      "=SUM(A1).txt", "new\nline.txt"};
    // Starts after the 5 awkward names, giving specimen-105.txt to specimen-159.txt and 60 names
    // in all. The numbers all have three digits, so no name is found inside another.
    for (std::size_t i = names.size(); i < 60; ++i) {
        names.push_back("specimen-" + std::to_string(100 + i) + ".txt");
    }
    std::vector<std::string> arguments = {"--output-dir", "out", "--report", "report.pdf"};
    for (const std::string& name : names) {
        (void)dir.Write(name, profile);
        arguments.push_back(name);
    }
    ASSERT_EQ(RunFit(arguments), 0) << ReadBytes("fit.err");
    const int pages = PageCount("report.pdf");
    ASSERT_GT(pages, 3);
    ASSERT_EQ(std::system("pdftoppm -r 20 -png report.pdf page"), 0);
    int rendered = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        rendered += entry.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(rendered, pages) << "every page renders";
    // Every specimen is written with the same profile, so this one digest marks each row, and
    // counting it counts the rows.
    const std::string digest = tavrel::cli::Sha256Hex(profile);

    // The table runs from the first page to the last that shows its heading; the pages
    // between all show it, and the table's part of them holds each row once.
    int last = 0;
    std::size_t rows = 0;
    std::string tableText;
    for (int page = 1; page <= pages; ++page) {
        std::string text = PageText("report.pdf", page);
        // The first page without the table's heading ends the walk. If a page in the middle failed
        // to repeat it, the rows after that page would go uncounted and the total below would fall
        // short.
        if (text.find("file, SHA-256") == std::string::npos) {
            break;
        }
        last = page;
        // The sections after the table are cut off so that a digest shown there is not taken for a
        // row. Where the title is absent, find gives npos, the largest size, and std::min keeps
        // the whole text.
        text.resize(std::min(text.size(), text.find("Each specimen")));
        // The digest is sought with no spaces removed, so a row whose digest is wrapped or split
        // between pages is not counted.
        for (std::size_t at = text.find(digest); at != std::string::npos;
             at = text.find(digest, at + 1)) {
            ++rows;
        }
        tableText += text;
    }
    EXPECT_GE(last, 2) << "the table spans pages";
    EXPECT_EQ(rows, names.size()) << "each row once, its digest whole on one line";
    // A name split between pages would have a page's foot in its middle and not be found. The one
    // with a line feed must come out with its break in the same place.
    for (const std::string& name : names) {
        EXPECT_NE(tableText.find(name), std::string::npos) << "whole on one page: " << name;
    }
    EXPECT_NE(PageText("report.pdf", pages)
                  .find("page " + std::to_string(pages) + " of " + std::to_string(pages)),
              std::string::npos);
}

TEST_F(PdfReport, SameSourceDateGivesTheSameBytes)
{
    const ScratchDir dir;
    const std::vector<std::string> arguments = {"--output-dir",
                                                "out",
                                                "--report",
                                                "report.pdf",
                                                (kBatch / "sample-A.txt").string(),
                                                (kBatch / "sample-B.txt").string()};
    ASSERT_EQ(RunFit(arguments), 0);
    const std::string first = ReadBytes("report.pdf");
    // The first run's results and report are removed so that both runs start from the same state;
    // the bytes to compare are already in memory.
    fs::remove_all("out");
    fs::remove("report.pdf");
    ASSERT_EQ(RunFit(arguments), 0);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both documents in full on a
    // failure.
    EXPECT_TRUE(ReadBytes("report.pdf") == first) << "two runs, two different documents";
    // 1700000000 s after 1970 is 2023-11-14 22:13:20 UTC.
    EXPECT_NE(first.find("/CreationDate (D:20231114221320Z)"), std::string::npos);
}

TEST_F(PdfReport, UnwritableNameFailsBeforeAnythingIsFitted)
{
    const ScratchDir dir;
    // The folder missing is never made, so the report cannot be created there although the
    // specimen itself is a good one.
    EXPECT_EQ(RunFit({"--output-dir", "out", "--report", "missing/report.pdf",
                      (kBatch / "sample-A.txt").string()}),
              1);
    EXPECT_NE(ReadBytes("fit.err").find("Unable to create file \"missing/report.pdf\""),
              std::string::npos)
        << ReadBytes("fit.err");
    // out may or may not have been made by then. Its existence is tested first because
    // fs::is_empty throws for a path that does not exist.
    EXPECT_TRUE(!fs::exists("out") || fs::is_empty("out")) << "nothing fitted";
    EXPECT_TRUE(tavrel::testing::TemporariesUnder().empty());
}

} // namespace
