// Results that cannot be printed are not silently lost: with stdout on a full disk, every
// kind of run ends with exit code 1 and says so on stderr. A standard stream closed at the
// start never becomes a result file's descriptor.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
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
        // A single fit's interval goes to the error output, which is not full.
        const std::string interval = arguments.size() == 1 && arguments[0] == "a.txt"
                                         ? "interval: 0.498 to 0.501 (95 %)\n"
                                         : "";
        EXPECT_EQ(result.err, interval + "tavrel-fit: Stream write error: standard output\n")
            << arguments.back();
    }
}

// With stdout or stderr closed (`>&-`, `2>&-`), the summary would otherwise be opened as
// descriptor 1 or 2 and take the printed lines into itself.
TEST(ClosedStandardStream, NeverReceivesAResultFile)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", "0.5\nx\n"); // an error line on stdout
    const std::string summaryAlone = ReadBytes(
        (RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt", "b.txt", "--summary", "s.csv"}), "s.csv"));
    ASSERT_NE(summaryAlone, "");
    for (const int closed : {0, 1, 2}) {
        std::filesystem::remove("s.csv");
        const ProcessResult result =
            RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt", "b.txt", "--summary", "s.csv"}, -1,
                       [closed] { return ::close(closed) == 0; });
        EXPECT_EQ(result.exitCode, 1) << "descriptor " << closed << ": " << result.err;
        EXPECT_EQ(ReadBytes("s.csv"), summaryAlone) << "descriptor " << closed;
    }
}

} // namespace
} // namespace tavrel::testing
