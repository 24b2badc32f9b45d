// Files held by another program, as concurrent runs hold each other's: a measured file, a
// fitted file or the summary locked for a moment is waited for and the batch succeeds; one
// held past the wait's bound fails that file alone; a stop signal during a wait ends the
// batch within a second, leaving nothing behind; and concurrent runs over the same files
// never fail each other.
#include "file_bytes.h"
#include "lock_held_elsewhere_posix.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const std::string kEarlierSummary = "an earlier summary\r\n";
// The size of the worked example's fitted file.
constexpr std::uintmax_t kFittedSize = 260;

// a.txt, b.txt and c.txt (words 7 to 9) fitted into out/ with a summary, the earlier results
// in place.
std::vector<std::string> BatchOfThree(const ScratchDir& dir)
{
    std::vector<std::string> command = {
        TAVREL_FIT_EXECUTABLE, "--jobs", "2", "--output-dir", "out", "--summary", "summary.csv"};
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        command.push_back(dir.Write(name, kWorkedExample));
    }
    fs::create_directory("out");
    dir.Write("out/fitted_distribution_for_a.csv", "an earlier result\n");
    dir.Write("summary.csv", kEarlierSummary);
    return command;
}

struct HeldFile {
    const char* name;
    const char* path; // held by another process
};

void PrintTo(const HeldFile& held, std::ostream* out)
{
    *out << held.name;
}

const auto kHeldFiles = ::testing::Values(
    HeldFile{"MeasuredFile", "a.txt"}, HeldFile{"FittedFile", "out/fitted_distribution_for_a.csv"},
    HeldFile{"Summary", "summary.csv"});

std::string HeldFileName(const ::testing::TestParamInfo<HeldFile>& info)
{
    return info.param.name;
}

class HeldForAMoment : public ::testing::TestWithParam<HeldFile> {};

TEST_P(HeldForAMoment, IsWaitedForAndTheBatchSucceeds)
{
    const ScratchDir dir;
    const std::vector<std::string> command = BatchOfThree(dir);
    const LockHeldElsewhere other(GetParam().path, milliseconds(500));
    ASSERT_TRUE(other.Held());
    const ProcessResult result = RunProcess(command);
    EXPECT_GE(Clock::now(), other.LetGoNoSoonerThan()) << "it waited for the holder";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.ends_with("3 fitted, 0 failed\n")) << result.out;
    EXPECT_EQ(fs::file_size("out/fitted_distribution_for_a.csv"), kFittedSize);
    EXPECT_NE(ReadBytes("summary.csv"), kEarlierSummary);
}

INSTANTIATE_TEST_SUITE_P(Files, HeldForAMoment, kHeldFiles, HeldFileName);

// Whether process `pid` has `file` open now.
bool HasOpen(pid_t pid, const fs::path& file)
{
    std::error_code error;
    fs::directory_iterator descriptor("/proc/" + std::to_string(pid) + "/fd", error);
    for (; !error && descriptor != fs::directory_iterator(); descriptor.increment(error)) {
        std::error_code gone; // closed since it was listed
        if (fs::equivalent(descriptor->path(), file, gone)) {
            return true;
        }
    }
    return false;
}

class HeldWhileStopped : public ::testing::TestWithParam<HeldFile> {};

TEST_P(HeldWhileStopped, EndsWithinASecondLeavingNothing)
{
    if (!fs::exists("/proc/self/fd")) {
        GTEST_SKIP() << "no /proc/PID/fd to see the run reach the held file";
    }
    const ScratchDir dir;
    const std::vector<std::string> command = BatchOfThree(dir);
    const LockHeldElsewhere other(GetParam().path);
    ASSERT_TRUE(other.Held());
    const auto before = FolderSnapshot();
    StartedProcess run(command);
    // Signalled once it has the held file open, at its wait: by then its stop handlers are
    // set. A signal during its start-up, which a loaded machine may stretch past any fixed
    // pause, would end it by the default action instead.
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!HasOpen(run.Pid(), GetParam().path)) {
        ASSERT_LT(Clock::now(), deadline) << "the run never opened " << GetParam().path;
        std::this_thread::sleep_for(milliseconds(5));
    }
    ::kill(run.Pid(), SIGTERM);
    const auto signalled = Clock::now();
    const ProcessResult result = run.Wait();
    EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(1));
    EXPECT_EQ(result.exitCode, 128 + SIGTERM);
    // The files fitted while the first waited come after it: they are dropped with it.
    EXPECT_EQ(result.err, "tavrel-fit: stopped by SIGTERM: 0 of 3 files done\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(TemporariesUnder(), std::vector<std::string>{});
    EXPECT_EQ(FolderSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, HeldWhileStopped, kHeldFiles, HeldFileName);

// Takes the whole bound of the wait, once: the bound is the program's own.
TEST(HeldPastTheBound, FailsThatFileAloneWithTheOpenMessage)
{
    const ScratchDir dir;
    const std::vector<std::string> command = BatchOfThree(dir);
    const LockHeldElsewhere other("a.txt");
    ASSERT_TRUE(other.Held());
    const auto start = Clock::now();
    const ProcessResult result = RunProcess(command);
    const auto waited = Clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(10));
    EXPECT_LT(waited, std::chrono::seconds(12));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "");
    const std::string& held = command[7];
    EXPECT_TRUE(result.out.starts_with(held + ": error: Unable to open file \"" + held + "\"\n"))
        << result.out;
    EXPECT_TRUE(result.out.ends_with("2 fitted, 1 failed\n")) << result.out;
    EXPECT_EQ(fs::file_size("out/fitted_distribution_for_c.csv"), kFittedSize);
}

struct Concurrency {
    const char* name;
    std::vector<std::string> outputFolders; // one run into each, all at once
};

void PrintTo(const Concurrency& concurrency, std::ostream* out)
{
    *out << concurrency.name;
}

class ConcurrentRuns : public ::testing::TestWithParam<Concurrency> {};

// Each run holds each measured file while it reads it and each result while it replaces it;
// the others meet those locks often with this many files.
TEST_P(ConcurrentRuns, OverTheSameFilesNeverFailEachOther)
{
    constexpr int kFiles = 300;
    constexpr int kRounds = 4;
    const ScratchDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < kFiles; ++i) {
        std::string name = "m";
        name += std::to_string(i) + ".txt";
        files.push_back(dir.Write(name, kWorkedExample));
    }
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<StartedProcess>> runs;
        for (const std::string& folder : GetParam().outputFolders) {
            std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "--jobs", "2",
                                                "--output-dir", folder};
            command.insert(command.end(), files.begin(), files.end());
            runs.push_back(std::make_unique<StartedProcess>(command));
        }
        for (const auto& run : runs) {
            const ProcessResult result = run->Wait();
            ASSERT_EQ(result.exitCode, 0) << "round " << round << ": " << result.err;
        }
    }
    for (const std::string& folder : GetParam().outputFolders) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.file_size(), kFittedSize) << entry.path();
        }
    }
    EXPECT_EQ(TemporariesUnder(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Runs, ConcurrentRuns,
                         ::testing::Values(Concurrency{"TwoIntoTheirOwnFolders", {"out1", "out2"}},
                                           Concurrency{"ThreeIntoOneFolder",
                                                       {"out", "out", "out"}}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tavrel::testing
