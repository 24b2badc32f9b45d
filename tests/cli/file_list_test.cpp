// Batches named in a list (--files-from): how a list is split into names, and whole runs
// that take their files from a list file or from standard input.
#include "file_list.h"
#include "scratch_dir.h"
#include "tavrel_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

using namespace std::string_literals;

TEST(FileList, SplitsLinesOrNulSeparatedNames)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"a.txt\nb.txt\n", {"a.txt", "b.txt"}},
        {"a.txt\r\nb.txt", {"a.txt", "b.txt"}}, // written on Windows, no final line break
        {"\n\na.txt\n\n", {"a.txt"}},
        {" a.txt \n", {" a.txt "}}, // blanks belong to the name
        // A NUL anywhere makes the list NUL-separated: a line break is then part of a name.
        {"line\nbreak.txt\0b.txt\0"s, {"line\nbreak.txt", "b.txt"}},
        {"a.txt\r\0\0"s, {"a.txt\r"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cli::NamesInList(c.bytes), c.names) << c.bytes;
    }
}

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Outcome Fit(const std::vector<std::string>& arguments, const std::string& standardInput = {})
{
    std::istringstream in(standardInput);
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = cli::RunTavrelFit(arguments, NumberFormat{}, out, err, {}, &in);
    return {exitCode, out.str(), err.str()};
}

TEST(FileList, FitsTheListedFilesAfterThoseOnTheCommandLine)
{
    const ScratchDir dir;
    for (const char* name : {"a.txt", "b.txt", "-c.txt"}) {
        dir.Write(name, kWorkedExample);
    }
    dir.Write("list", "b.txt\r\n-c.txt\r\n");
    const std::string lines = "a.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                              "b.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                              "-c.txt: Tortuosity = 0.500, interval 0.498 to 0.501\n"
                              "3 fitted, 0 failed\n";

    const Outcome fromFile = Fit({"a.txt", "--files-from", "list"});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, lines);

    const Outcome fromInput = Fit({"--files-from", "-", "--", "a.txt"}, "b.txt\0-c.txt\0"s);
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, lines);
    EXPECT_TRUE(std::filesystem::exists("fitted_distribution_for_-c.csv"));
}

TEST(FileList, AListThatCannotBeReadOrNamesNothingFitsNothing)
{
    const ScratchDir dir;
    dir.Write("empty", "\n\n");
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string err;
    } cases[] = {
        {{"--files-from", "missing"}, 1, "tavrel-fit: Unable to open file \"missing\"\n"},
        {{"--files-from", "empty"}, 2, "tavrel-fit: the list \"empty\" names no file\n"},
        {{"--files-from", "-"}, 2, "tavrel-fit: the list \"-\" names no file\n"},
    };
    for (const auto& c : cases) {
        const Outcome result = Fit(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[1];
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace tavrel::testing
