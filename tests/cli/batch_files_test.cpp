// What a batch leaves on the disk when writing fails: the files that could be written are in
// place, the others keep their earlier contents, and no temporary file is left behind.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LeftInFolder(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(BatchFiles, AFileThatCannotBePutInPlaceFailsAloneAndLeavesNoTemporary)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    fs::create_directories("out/fitted_distribution_for_a.csv");
    dir.Write("out/fitted_distribution_for_b.csv", "earlier\r\n");

    const ProcessResult result = RunProcess(
        {TAVREL_FIT_EXECUTABLE, "a.txt", "b.txt", "--output-dir", "out", "--plot", "out"});
    EXPECT_EQ(result.exitCode, 1);
    // The folder and the name are joined with the system's separator: '\\' on Windows.
    const std::string target = (fs::path("out") / "fitted_distribution_for_a.csv").string();
    EXPECT_EQ(result.out, "a.txt: error: Unable to create file \"" + target + "\"\n" +
                              "b.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                              "1 fitted, 1 failed\n");
    EXPECT_EQ(LeftInFolder("out"),
              (std::vector<std::string>{"b.svg", "fitted_distribution_for_a.csv",
                                        "fitted_distribution_for_b.csv"}))
        << "no plot for the failed file, no temporary";
    EXPECT_EQ(ReadBytes("out/fitted_distribution_for_b.csv").substr(0, 13), "0.25, 0.040\r\n");
}

TEST(BatchFiles, FailedWritesKeepTheEarlierFilesWhole)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    dir.Write("fitted_distribution_for_a.csv", "earlier a\r\n");

    if (!kCanLimitFileSize) {
        GTEST_SKIP() << "no per-process file-size limit on this system to stop a write midway";
    }
    // The limit lets each write start and stops it midway through the 260 bytes.
    const ProcessResult result = RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt", "b.txt"}, 100);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "a.txt: error: Stream write error\n"
                          "b.txt: error: Stream write error\n"
                          "0 fitted, 2 failed\n");
    EXPECT_EQ(ReadBytes("fitted_distribution_for_a.csv"), "earlier a\r\n");
    EXPECT_EQ(LeftInFolder("."),
              (std::vector<std::string>{"a.txt", "b.txt", "fitted_distribution_for_a.csv"}));
}

// The fitted files fit under the limit; the summary of ten files outgrows it.
TEST(BatchFiles, ASummaryThatCannotBeWrittenWholeKeepsTheEarlierOne)
{
    const ScratchDir dir;
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "--summary", "summary.csv"};
    for (char name = 'a'; name < 'k'; ++name) {
        command.push_back(dir.Write(std::string(1, name) + ".txt", kWorkedExample));
    }
    dir.Write("summary.csv", "earlier summary\r\n");

    if (!kCanLimitFileSize) {
        GTEST_SKIP() << "no per-process file-size limit on this system to stop a write midway";
    }
    const ProcessResult result = RunProcess(command, 1000);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "tavrel-fit: Stream write error: summary.csv\n");
    EXPECT_EQ(ReadBytes("summary.csv"), "earlier summary\r\n");
    const std::vector<std::string> left = LeftInFolder(".");
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const std::string& name) { return name.starts_with(".tavrel-"); }),
              0);
}

// The workbook too: one that cannot be written whole leaves the earlier one, and neither its
// staged file nor the writer's own temporaries behind.
TEST(BatchFiles, ASummaryWorkbookThatCannotBeWrittenWholeKeepsTheEarlierOne)
{
    const ScratchDir dir;
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "--summary", "summary.xlsx"};
    for (char name = 'a'; name < 'k'; ++name) {
        command.push_back(dir.Write(std::string(1, name) + ".txt", kWorkedExample));
    }
    dir.Write("summary.xlsx", "earlier summary");

    if (!kCanLimitFileSize) {
        GTEST_SKIP() << "no per-process file-size limit on this system to stop a write midway";
    }
    // The fitted files and the sheet's rows fit under the limit; the packed workbook does not.
    const ProcessResult result = RunProcess(command, 2000);
    EXPECT_EQ(result.exitCode, 1);
    // The writer's own report of the failure comes first.
    EXPECT_TRUE(result.err.starts_with("[ERROR]")) << result.err;
    EXPECT_TRUE(result.err.ends_with("\ntavrel-fit: Stream write error: summary.xlsx\n"))
        << result.err;
    EXPECT_EQ(ReadBytes("summary.xlsx"), "earlier summary");
    EXPECT_EQ(TemporariesUnder(), std::vector<std::string>{});
}

} // namespace
} // namespace tavrel::testing
