// Where tavrel-fit's results land when the files and folders around them are not plain: a
// result that is a symlink or private, a link onto another file system, and a folder that
// may be written but not read.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFittedA = "fitted_distribution_for_a.csv";

// The fitted file of the worked example, as a plain run writes it.
std::string FittedBytes()
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    EXPECT_EQ(RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt"}).exitCode, 0);
    return ReadBytes(kFittedA);
}

struct EarlierResult {
    const char* name;
    std::function<void(const ScratchDir&)> make; // the earlier kFittedA
    std::function<void()> check;                 // after the run replaced it
};

void PrintTo(const EarlierResult& c, std::ostream* out)
{
    *out << c.name;
}

class ReplacedResult : public ::testing::TestWithParam<std::tuple<EarlierResult, bool>> {};

TEST_P(ReplacedResult, KeepsItsLinkAndItsPermissions)
{
    const auto& [earlier, batch] = GetParam();
    const std::string expected = FittedBytes();
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    earlier.make(dir);

    // One file is replaced on its own, a batch stages its files and puts them in place later.
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "a.txt"};
    if (batch) {
        command.emplace_back("b.txt");
    }
    const ProcessResult result = RunProcess(command);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadBytes(kFittedA), expected);
    earlier.check();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedResult,
    ::testing::Combine(
        ::testing::Values(
            EarlierResult{
                "SymlinkIntoAnotherFolder",
                [](const ScratchDir& dir) {
                    fs::create_directory("kept");
                    dir.Write("kept/result.csv", "earlier\r\n");
                    fs::create_symlink("kept/result.csv", kFittedA);
                },
                [] {
                    EXPECT_TRUE(fs::is_symlink(kFittedA)) << "the link was replaced";
                    EXPECT_EQ(fs::read_symlink(kFittedA), "kept/result.csv");
                    EXPECT_EQ(fs::directory_iterator("kept")->path().filename(), "result.csv")
                        << "the target's folder holds nothing else";
                }},
            EarlierResult{"Private",
                          [](const ScratchDir& dir) {
                              dir.Write(kFittedA, "earlier\r\n");
                              fs::permissions(kFittedA,
                                              fs::perms::owner_read | fs::perms::owner_write);
                          },
                          [] {
                              EXPECT_EQ(fs::status(kFittedA).permissions(),
                                        fs::perms::owner_read | fs::perms::owner_write);
                          }}),
        ::testing::Bool()),
    [](const auto& test) {
        return std::string(std::get<0>(test.param).name) +
               (std::get<1>(test.param) ? "InABatch" : "Alone");
    });

TEST(WriteOnlyFolder, TakesABatchAsItTakesOneFile)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    fs::create_directory("out");
    // Others may pass the scratch folder and write, but not read, the output folder.
    ::chmod(".", 0755);
    ::chmod("out", 0333);

    for (const bool batch : {false, true}) {
        std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "a.txt", "--output-dir", "out"};
        if (batch) {
            command.emplace_back("b.txt");
        }
        const ProcessResult result = RunProcess(command, -1, DropRootIfNeeded);
        if (result.exitCode == kSetUpFailed) {
            GTEST_SKIP() << "no permission to drop root";
        }
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        // One file tells its interval on the error output; a batch, in its result lines.
        EXPECT_EQ(result.err, batch ? "" : "interval: 0.498 to 0.501 (95 %)\n");
    }
    ::chmod("out", 0755);
    EXPECT_TRUE(fs::exists("out/fitted_distribution_for_a.csv"));
    EXPECT_TRUE(fs::exists("out/fitted_distribution_for_b.csv"));
}

// A batch flushes its output folder's file system once per group; a fitted file reached
// through a link onto another file system is not on it, so it is flushed on its own before
// it is put in place. strace shows the flushes: each with the name of the file flushed.
TEST(LinkOntoAnotherFileSystem, FlushesTheFileItReachesBeforeItIsPutInPlace)
{
    constexpr const char* kStrace = "/usr/bin/strace";
    const ScratchDir dir;
    struct stat here {};
    struct stat shm {};
    if (!fs::exists(kStrace) || ::stat(".", &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev) {
        GTEST_SKIP() << "needs strace and a /dev/shm on a file system of its own";
    }
    const ScratchDir elsewhere(ScratchDir::Cwd::Stay);
    const fs::path onShm = fs::path("/dev/shm") / elsewhere.Path().filename();
    fs::create_directory(onShm);
    WriteBytes(onShm / "result.csv", "earlier\r\n");
    fs::create_symlink(onShm / "result.csv", kFittedA);
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);

    // LeakSanitizer cannot work under ptrace: in a sanitizer build the traced run goes without.
    const auto withoutLeakCheck = [] {
        const char* earlier = std::getenv("ASAN_OPTIONS");
        const std::string options =
            (earlier != nullptr ? std::string(earlier) + ":" : std::string()) + "detect_leaks=0";
        return ::setenv("ASAN_OPTIONS", options.c_str(), 1) == 0;
    };
    const ProcessResult result = RunProcess({kStrace, "-f", "-y", "-e", "trace=fsync", "-o",
                                             "trace.txt", TAVREL_FIT_EXECUTABLE, "a.txt", "b.txt"},
                                            -1, withoutLeakCheck);
    const std::string trace = ReadBytes("trace.txt");
    const std::string fitted = ReadBytes(onShm / "result.csv");
    fs::remove_all(onShm);
    if (result.exitCode != 0 && trace.empty()) {
        GTEST_SKIP() << "strace cannot trace here: " << result.err;
    }

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(fitted.size(), 260U);
    EXPECT_NE(trace.find((onShm / ".tavrel-").string()), std::string::npos)
        << "the file on /dev/shm was not flushed:\n"
        << trace;
    EXPECT_EQ(trace.find((fs::current_path() / ".tavrel-").string()), std::string::npos)
        << "a file beside its folder's flush was flushed on its own:\n"
        << trace;
}

} // namespace
} // namespace tavrel::testing
