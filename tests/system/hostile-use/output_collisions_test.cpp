// A run that would write over one of its own measured files, or write two of its outputs to
// one file, is refused before anything is written: exit code 2, a message naming both, and
// every byte in the folder as it was.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

// Every entry under the current folder with its bytes ("/" marks a folder, "->" a link).
std::map<std::string, std::string> Snapshot()
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string name = entry.path().string();
        if (entry.is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else {
            entries[name] = entry.is_directory() ? "/" : ReadBytes(entry.path());
        }
    }
    return entries;
}

struct Collision {
    const char* name;
    std::vector<std::string> arguments;
    std::string message; // after "tavrel-fit: "
};

void PrintTo(const Collision& c, std::ostream* out)
{
    *out << c.name;
}

// The path a plot in `folder` gets, joined with the system's own separator.
std::string PlotIn(const char* folder)
{
    return (fs::path(folder) / "x.svg").string();
}

class OutputCollision : public ::testing::TestWithParam<Collision> {};

TEST_P(OutputCollision, IsRefusedBeforeAnythingIsWritten)
{
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    dir.Write("b.txt", kWorkedExample);
    dir.Write("fitted_distribution_for_a.csv", "an earlier result\r\n");
    fs::create_directory("d");
    dir.Write("d/x.svg", kWorkedExample); // a measured file with an unusual name
    fs::create_hard_link("b.txt", "hard-b.txt");
    std::error_code noSymlinks;
    fs::create_symlink("a.txt", "link-to-a.txt", noSymlinks);
    if (!noSymlinks) {
        fs::create_directory_symlink("d", "linked-d", noSymlinks);
    }
    const std::vector<std::string>& arguments = GetParam().arguments;
    if (noSymlinks && std::any_of(arguments.begin(), arguments.end(),
                                  [](const std::string& a) { return a.starts_with("link"); })) {
        GTEST_SKIP() << "this system made no symbolic links";
    }
    const auto before = Snapshot();

    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProcessResult result = RunProcess(command);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tavrel-fit: " + GetParam().message + ": nothing was fitted\n");
    EXPECT_EQ(Snapshot(), before) << "a byte changed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputCollision,
    ::testing::Values(
        Collision{"SummaryIsAnInput",
                  {"a.txt", "b.txt", "--summary", "a.txt"},
                  "the summary \"a.txt\" and the measured file \"a.txt\" are the same file"},
        Collision{"SummaryIsAFittedFile",
                  {"a.txt", "b.txt", "--summary", "fitted_distribution_for_a.csv"},
                  "the summary \"fitted_distribution_for_a.csv\" and the fitted file "
                  "\"fitted_distribution_for_a.csv\" are the same file"},
        Collision{"PlotIsAnInput",
                  {"d/x.svg", "--plot", "d"},
                  "the plot \"" + PlotIn("d") +
                      "\" and the measured file \"d/x.svg\" are the same file"},
        Collision{"FittedIsAnInput",
                  {"fitted_distribution_for_a.csv", "a.txt"},
                  "the fitted file \"fitted_distribution_for_a.csv\" and the measured file "
                  "\"fitted_distribution_for_a.csv\" are the same file"},
        Collision{"SummaryIsAnInputBySymlink",
                  {"a.txt", "b.txt", "--summary", "link-to-a.txt"},
                  "the summary \"link-to-a.txt\" and the measured file \"a.txt\" are the same "
                  "file"},
        Collision{"SummaryIsAnInputByHardLink",
                  {"a.txt", "b.txt", "--summary", "hard-b.txt"},
                  "the summary \"hard-b.txt\" and the measured file \"b.txt\" are the same file"},
        Collision{"PlotIsAnInputThroughALinkedFolder",
                  {"d/x.svg", "--plot", "linked-d"},
                  "the plot \"" + PlotIn("linked-d") +
                      "\" and the measured file \"d/x.svg\" are the same file"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tavrel::testing
