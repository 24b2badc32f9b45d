// A run that would write over one of its own measured files, or write two of its outputs to
// one file, is refused before anything is written: exit code 2, a message naming both, and
// every byte in the folder as it was. That holds for names a case-folding file system takes
// for one, and for outputs reached through dangling links or folders still to be made.
#ifndef _WIN32
#include "case_folding_folder.h"
#endif
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"
#include "utf8_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

// The current folder for as long as the object lives.
class WorkingFolder {
public:
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path())
    {
        fs::current_path(folder);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder()
    {
        std::error_code ignored;
        fs::current_path(previous_, ignored);
    }

private:
    fs::path previous_;
};

// An attack with its own files: made in the current folder, then the run.
struct Attack {
    const char* name;
    std::function<void()> setUp;
    std::vector<std::string> arguments;
    std::string message;                        // after "tavrel-fit: "
    std::vector<std::string> writtenApart = {}; // what a folder that tells the names apart gets
};

void PrintTo(const Attack& a, std::ostream* out)
{
    *out << a.name;
}

void Write(const std::string& name, std::string_view bytes)
{
    WriteBytes(PathFromUtf8(name), bytes);
}

void ExpectRefusedUnchanged(const Attack& attack)
{
    const auto before = Snapshot();
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE};
    command.insert(command.end(), attack.arguments.begin(), attack.arguments.end());
    const ProcessResult result = RunProcess(command);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "tavrel-fit: " + attack.message + ": nothing was fitted\n");
    EXPECT_EQ(Snapshot(), before) << "a byte changed";
}

// The names in the current folder, exactly as stored.
std::vector<std::string> EntryNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        names.push_back(Utf8FromPath(entry.path().filename()));
    }
    return names;
}

// Whether the current folder takes "x" and "X", or "é" precomposed and decomposed, for one.
bool FolderFoldsNames()
{
    Write("probe-\xC3\xA9", "");
    const auto names = {"PROBE-\xC3\xA9", "probe-e\xCC\x81"};
    const bool folds = std::any_of(names.begin(), names.end(),
                                   [](const char* name) { return fs::exists(PathFromUtf8(name)); });
    fs::remove(PathFromUtf8("probe-\xC3\xA9"));
    return folds;
}

constexpr const char* kCafeComposed = "caf\xC3\xA9";
constexpr const char* kCafeDecomposed = "cafe\xCC\x81";

class FoldedNames : public ::testing::TestWithParam<Attack> {};

TEST_P(FoldedNames, AreRefusedInACaseFoldingFolder)
{
    const ScratchDir dir;
#ifdef _WIN32
    // Windows' own file systems take names that differ in case for one.
    const fs::path folder = dir.Path();
#else
    const CaseFoldingFolder folding(dir.Path());
    if (!folding.Path()) {
        GTEST_SKIP() << "no case-folding folder on this machine: " << folding.WhyNone();
    }
    const fs::path folder = *folding.Path();
#endif
    const WorkingFolder inside(folder);
    GetParam().setUp();
    ExpectRefusedUnchanged(GetParam());
}

// No false refusal: where the folder keeps such names apart, so does the run.
TEST_P(FoldedNames, AreWrittenApartWhereTheFolderTellsThemApart)
{
    const ScratchDir dir;
    if (FolderFoldsNames()) {
        GTEST_SKIP() << "the scratch folder takes names that differ in case or form for one";
    }
    GetParam().setUp();
    std::vector<std::string> command = {TAVREL_FIT_EXECUTABLE};
    command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    const ProcessResult result = RunProcess(command);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> names = EntryNames();
    for (const std::string& written : GetParam().writtenApart) {
        EXPECT_NE(std::find(names.begin(), names.end(), written), names.end()) << written;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FoldedNames,
    ::testing::Values(
        Attack{"NamesDifferingInCase",
               [] {
                   Write("A.txt", kWorkedExample);
                   fs::create_directory("sub");
                   Write("sub/a.txt", kWorkedExample);
               },
               {"A.txt", "sub/a.txt"},
               "\"A.txt\" and \"sub/a.txt\" would both write fitted_distribution_for_A.csv",
               {"fitted_distribution_for_A.csv", "fitted_distribution_for_a.csv"}},
        Attack{"NamesInTwoNormalForms",
               [] {
                   Write(std::string(kCafeComposed) + ".txt", kWorkedExample);
                   fs::create_directory("d");
                   Write("d/" + std::string(kCafeDecomposed) + ".txt", kWorkedExample);
               },
               {std::string(kCafeComposed) + ".txt", "d/" + std::string(kCafeDecomposed) + ".txt"},
               "\"" + std::string(kCafeComposed) + ".txt\" and \"d/" + kCafeDecomposed +
                   ".txt\" would both write fitted_distribution_for_" + kCafeComposed + ".csv",
               {"fitted_distribution_for_" + std::string(kCafeComposed) + ".csv",
                "fitted_distribution_for_" + std::string(kCafeDecomposed) + ".csv"}},
        Attack{"SummaryInUpperCase",
               [] { Write("x.txt", kWorkedExample); },
               {"x.txt", "--summary", "FITTED_DISTRIBUTION_FOR_X.CSV"},
               "the summary \"FITTED_DISTRIBUTION_FOR_X.CSV\" and the fitted file "
               "\"fitted_distribution_for_x.csv\" are the same file",
               {"fitted_distribution_for_x.csv", "FITTED_DISTRIBUTION_FOR_X.CSV"}}),
    [](const auto& test) { return std::string(test.param.name); });

// A symbolic link, or nothing when this system made none (Windows without the right to).
bool Linked(const char* target, const char* link)
{
    std::error_code error;
    fs::create_symlink(target, link, error);
    return !error;
}

// The path a file in `folder` gets, joined with the system's own separator.
std::string FileIn(const char* folder, const char* name)
{
    return Utf8FromPath(fs::path(folder) / name);
}

class LinkedOutputs : public ::testing::TestWithParam<Attack> {};

TEST_P(LinkedOutputs, AreRefusedWhereTheyLand)
{
    const ScratchDir dir;
    fs::create_directory("out");
    Write("a.txt", kWorkedExample);
    Write("b.txt", kWorkedExample);
    if (!Linked("out", "ln")) {
        GTEST_SKIP() << "this system made no symbolic links";
    }
    GetParam().setUp();
    ExpectRefusedUnchanged(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkedOutputs,
    ::testing::Values(
        // b's fitted file is not written yet: writing a's through the link would create it.
        Attack{"DanglingLinkToAnotherFittedFile",
               [] { Linked("fitted_distribution_for_b.csv", "fitted_distribution_for_a.csv"); },
               {"a.txt", "b.txt"},
               "\"a.txt\" and \"b.txt\" would both write fitted_distribution_for_a.csv"},
        // Two links on the way, the last one relative to its own folder.
        Attack{"SummaryThroughAChainOfDanglingLinks",
               [] {
                   fs::create_directory("sub");
                   Linked("../fitted_distribution_for_b.csv", "sub/last.csv");
                   Linked("sub/last.csv", "report.csv");
               },
               {"b.txt", "--summary", "report.csv"},
               "the summary \"report.csv\" and the fitted file "
               "\"fitted_distribution_for_b.csv\" are the same file"},
        // ln is a link to out; new is made by the run itself.
        Attack{"SummaryThroughALinkIntoAFolderToBeMade",
               [] {},
               {"a.txt", "--output-dir", "out/new", "--summary",
                "ln/new/fitted_distribution_for_a.csv"},
               "the summary \"ln/new/fitted_distribution_for_a.csv\" and the fitted file \"" +
                   FileIn("out/new", "fitted_distribution_for_a.csv") + "\" are the same file"},
        Attack{"PlotThroughALinkAndBackUp",
               [] {},
               {"a.txt", "--output-dir", "out", "--plot", "ln/new/..", "--summary", "out/a.svg"},
               "the summary \"out/a.svg\" and the plot \"" + FileIn("ln/new/..", "a.svg") +
                   "\" are the same file"}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tavrel::testing
