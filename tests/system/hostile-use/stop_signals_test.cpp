// A batch stopped by SIGINT, SIGTERM or SIGHUP, or by its reader going away (SIGPIPE), once
// its first group of files is committed:
// the results it reported are in place and whole, no temporary file is left anywhere, the
// earlier summary is untouched (or, had the batch ended first, the new one is complete), and
// the exit code tells the signal.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

// Enough for the batch to outlast its first group on a fast machine.
constexpr int kFiles = 1000;
const std::string kEarlierSummary = "an earlier summary\r\n";

struct StoppedRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Starts `command` with its stdout on a pipe, sends `signal` as soon as the first result
// line has come (the first group is then committed), and collects the rest. SIGPIPE is not
// sent: the pipe's reader goes away, as `| head -1` does.
StoppedRun RunAndSignalAfterFirstLine(const std::vector<std::string>& command, int signal)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return {};
    }
    FILE* err = std::tmpfile();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(::fileno(err), 2);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::signal(SIGPIPE, SIG_DFL); // as a shell starts a pipeline
        ExecOrExit(command);
    }
    ::close(pipeEnds[1]);
    StoppedRun run;
    bool signalled = false;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        run.out.append(buffer, static_cast<std::size_t>(count));
        if (!signalled && run.out.find('\n') != std::string::npos) {
            signalled = true;
            if (signal == SIGPIPE) {
                break;
            }
            ::kill(child, signal);
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::rewind(err);
    run.err = ReadAllFrom(::fileno(err));
    std::fclose(err);
    return run;
}

// "m" and the number (built by append: GCC 12 warns wrongly on "m" + std::to_string).
std::string MeasuredName(std::size_t i)
{
    std::string name = "m";
    name += std::to_string(i);
    return name;
}

class StoppedBatch : public ::testing::TestWithParam<int> {};

TEST_P(StoppedBatch, KeepsWhatItCommittedAndLeavesNoTemporary)
{
    const int signal = GetParam();
    const ScratchDir dir;
    std::vector<std::string> command = {
        TAVREL_FIT_EXECUTABLE, "--jobs", "2", "--output-dir", "out", "--summary", "summary.csv"};
    for (int i = 0; i < kFiles; ++i) {
        command.push_back(dir.Write(MeasuredName(i) + ".txt", kWorkedExample));
    }
    dir.Write("summary.csv", kEarlierSummary);

    const StoppedRun run = RunAndSignalAfterFirstLine(command, signal);

    EXPECT_EQ(TemporariesUnder(), std::vector<std::string>{});
    const std::string summary = ReadBytes("summary.csv");
    if (run.exitCode == 128 + signal) {
        EXPECT_EQ(summary, kEarlierSummary);
        EXPECT_TRUE(run.err.starts_with("tavrel-fit: stopped by ")) << run.err;
    } else {
        // The batch ended before the signal came: then it is complete.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(run.out.ends_with(std::to_string(kFiles) + " fitted, 0 failed\n"));
        EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), kFiles + 1);
    }
    // Every file reported fitted is in place and whole.
    std::size_t reported = 0;
    for (std::size_t at = 0; (at = run.out.find(": Tortuosity = 0.500, interval 0.498 to 0.501\n",
                                                at)) != std::string::npos;
         ++at) {
        ++reported;
    }
    EXPECT_GT(reported, 0U);
    if (run.exitCode == 128 + signal) {
        EXPECT_LT(reported, static_cast<std::size_t>(kFiles));
    }
    for (std::size_t i = 0; i < reported; ++i) {
        const std::string base = MeasuredName(i);
        EXPECT_EQ(ReadBytes("out/fitted_distribution_for_" + base + ".csv").size(), 260U) << base;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBatch, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGPIPE),
                         [](const auto& test) {
                             switch (test.param) {
                             case SIGINT:
                                 return std::string("Interrupt");
                             case SIGTERM:
                                 return std::string("Terminate");
                             case SIGPIPE:
                                 return std::string("ReaderGone");
                             default:
                                 return std::string("Hangup");
                             }
                         });

} // namespace
} // namespace tavrel::testing
