// One measured file under many names in a batch on two threads: symlinks and hard links
// (hard links only where the system makes no symlinks). Whatever keeps the file from other
// programs while it is read must not keep it from this program's other reader.
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

// Two threads read one file under many names at once, again and again: none may find the
// file held by the other.
TEST(MeasuredAliases, AllFitOnTwoThreads)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE, "--jobs", "2", "a.txt"};
    constexpr int kAliases = 200;
    for (int i = 0; i < kAliases; ++i) {
        const std::string name = "alias" + std::to_string(i) + ".txt";
        std::error_code noSymlink;
        if (i % 2 == 0) {
            fs::create_symlink("a.txt", name, noSymlink);
        }
        if (i % 2 != 0 || noSymlink) {
            fs::create_hard_link("a.txt", name);
        }
        command.push_back(name);
    }
    const std::string summary = std::to_string(kAliases + 1) + " fitted, 0 failed\n";
    for (int run = 0; run < 10; ++run) {
        const ProcessResult result = RunProcess(command);
        EXPECT_EQ(result.exitCode, 0) << result.out;
        ASSERT_TRUE(result.out.ends_with(summary)) << result.out;
    }
}

} // namespace
} // namespace tavrel::testing
