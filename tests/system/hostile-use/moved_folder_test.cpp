// An output folder moved away while a batch stages files in it, and the batch then stopped:
// the temporaries are removed through the folder they were made in, wherever it now is.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

// Enough for the batch to outlast its first group on a fast machine.
constexpr int kFiles = 1000;

// Runs `command` with its stdout on a pipe; at the first result line (a group is committed
// and the next is being staged) calls `meanwhile` and sends SIGTERM. The exit code.
int RunMovingAndStopping(const std::vector<std::string>& command,
                         const std::function<void()>& meanwhile)
{
    int ends[2];
    if (::pipe(ends) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(ends[1], 1);
        ::close(ends[0]);
        ::close(ends[1]);
        ExecOrExit(command);
    }
    ::close(ends[1]);
    bool stopped = false;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) {
        if (!stopped &&
            std::string(buffer, static_cast<std::size_t>(count)).find('\n') != std::string::npos) {
            meanwhile();
            ::kill(child, SIGTERM);
            stopped = true;
        }
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(MovedOutputFolder, KeepsNoTemporaryWhenTheBatchIsStopped)
{
    const ScratchDir dir;
    fs::create_directory("out");
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "--jobs", "2", "--output-dir",
                                        "out"};
    for (int i = 0; i < kFiles; ++i) {
        std::string name = "m";
        name += std::to_string(i);
        command.push_back(dir.Write(name + ".txt", kWorkedExample));
    }

    const int exitCode = RunMovingAndStopping(command, [] {
        fs::create_directory("away");
        fs::rename("out", "away/out");
    });

    EXPECT_EQ(TemporariesUnder(), std::vector<std::string>{});
    EXPECT_TRUE(exitCode == 128 + SIGTERM || exitCode == 1) << exitCode;
}

} // namespace
} // namespace tavrel::testing
