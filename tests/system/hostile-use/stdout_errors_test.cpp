// Results that cannot be printed are not silently lost: with stdout on a full disk, every
// kind of run ends with exit code 1 and says so on stderr.
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

bool StdoutOnAFullDisk()
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    return full >= 0 && ::dup2(full, 1) == 1;
}

TEST(StdoutOnAFullDisk, EndsWithExitCode1AndAMessage)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    const std::vector<std::vector<std::string>> runs = {
        {"a.txt"}, {"a.txt", "b.txt"}, {"a.txt", "b.txt", "--json"}, {"--version"}};
    for (const std::vector<std::string>& arguments : runs) {
        std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const ProcessResult result = RunProcess(command, -1, StdoutOnAFullDisk);
        if (result.exitCode == kSetUpFailed) {
            GTEST_SKIP() << "no /dev/full here";
        }
        EXPECT_EQ(result.exitCode, 1) << arguments.back();
        EXPECT_EQ(result.err, "tavrel-fit: Stream write error: standard output\n")
            << arguments.back();
    }
}

} // namespace
} // namespace tavrel::testing
