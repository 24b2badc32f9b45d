// Which planned paths are one file: by identity where the file exists (a symlink, a hard link,
// another spelling), by folder entry where it does not; measured files may alias each other.
#include "path_collisions.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace tavrel::cli {
namespace {

namespace fs = std::filesystem;
using ::tavrel::testing::ScratchDir;

struct CollisionCase {
    const char* name;
    std::vector<PlannedPath> paths;
    std::optional<std::pair<std::size_t, std::size_t>> collision; // indices into paths
};

void PrintTo(const CollisionCase& c, std::ostream* out)
{
    *out << c.name;
}

// The scratch folder of every case: a.txt, hard.txt (a hard link to a.txt), link.txt (a
// symlink to a.txt), the folder out/ with fitted_a.csv, and linked-out (a symlink to out).
// False when the system made no symlinks (Windows without the right to make them).
bool MakeFiles(const ScratchDir& dir)
{
    dir.Write("a.txt", "0.5\n");
    dir.Write("b.txt", "0.5\n");
    fs::create_hard_link("a.txt", "hard.txt");
    fs::create_directory("out");
    dir.Write("out/fitted_a.csv", "earlier\r\n");
    std::error_code error;
    fs::create_symlink("a.txt", "link.txt", error);
    if (!error) {
        fs::create_directory_symlink("out", "linked-out", error);
    }
    return !error;
}

bool UsesSymlinks(const CollisionCase& c)
{
    return std::any_of(c.paths.begin(), c.paths.end(), [](const PlannedPath& planned) {
        return planned.path.find("link") != std::string::npos;
    });
}

// Whether the file system takes "A.txt" and "a.TXT" for one name.
#ifdef _WIN32
constexpr bool kNamesIgnoreCase = true;
#else
constexpr bool kNamesIgnoreCase = false;
#endif

class Collisions : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(Collisions, AreFoundByIdentityOrByFolderEntry)
{
    const ScratchDir dir;
    const bool symlinks = MakeFiles(dir);
    const CollisionCase& c = GetParam();
    if (!symlinks && UsesSymlinks(c)) {
        GTEST_SKIP() << "this system made no symbolic links";
    }
    const std::optional<PathCollision> found = FirstCollision(c.paths);
    ASSERT_EQ(found.has_value(), c.collision.has_value());
    if (found) {
        EXPECT_EQ(found->earlier.path, c.paths[c.collision->first].path);
        EXPECT_EQ(found->later.path, c.paths[c.collision->second].path);
    }
}

constexpr PathRole kIn = PathRole::MeasuredFile;
constexpr PathRole kFitted = PathRole::FittedFile;
constexpr PathRole kPlot = PathRole::Plot;
constexpr PathRole kSummary = PathRole::Summary;

using Pair = std::pair<std::size_t, std::size_t>;

INSTANTIATE_TEST_SUITE_P(
    Cases, Collisions,
    ::testing::Values(
        CollisionCase{"DistinctFiles",
                      {{kIn, "a.txt"},
                       {kIn, "b.txt"},
                       {kFitted, "out/fitted_a.csv"},
                       {kSummary, "summary.csv"}},
                      std::nullopt},
        CollisionCase{"MeasuredAliasesAreOnlyRead",
                      {{kIn, "a.txt"}, {kIn, "link.txt"}, {kIn, "hard.txt"}, {kIn, "./a.txt"}},
                      std::nullopt},
        CollisionCase{
            "SummaryIsAnInput", {{kIn, "a.txt"}, {kIn, "b.txt"}, {kSummary, "a.txt"}}, Pair{0, 2}},
        CollisionCase{
            "SummaryIsAnInputBySymlink", {{kIn, "a.txt"}, {kSummary, "link.txt"}}, Pair{0, 1}},
        CollisionCase{"PlotIsAnInputByHardLink", {{kIn, "hard.txt"}, {kPlot, "a.txt"}}, Pair{0, 1}},
        CollisionCase{"FittedIsAnInputSpelledOtherwise",
                      {{kIn, "out/fitted_a.csv"}, {kFitted, "linked-out/../out/./fitted_a.csv"}},
                      Pair{0, 1}},
        CollisionCase{
            "SummaryIsAFittedFileThroughALinkedFolder",
            {{kIn, "a.txt"}, {kFitted, "out/fitted_a.csv"}, {kSummary, "linked-out/fitted_a.csv"}},
            Pair{1, 2}},
        CollisionCase{"MissingFilesInOneFolder",
                      {{kFitted, "out/new.csv"}, {kSummary, "linked-out/new.csv"}},
                      Pair{0, 1}},
        CollisionCase{"MissingFolderByNormalisedPath",
                      {{kPlot, "new/x.svg"}, {kSummary, "new/sub/../x.svg"}},
                      Pair{0, 1}},
        CollisionCase{"MissingFilesInDistinctFolders",
                      {{kFitted, "out/new.csv"}, {kSummary, "new.csv"}},
                      std::nullopt},
        CollisionCase{"MissingFilesNamedInAnotherCase",
                      {{kFitted, "out/new.csv"}, {kSummary, "OUT/New.CSV"}},
                      kNamesIgnoreCase ? std::optional(Pair{0, 1}) : std::nullopt},
        CollisionCase{"MissingFolderNamedInAnotherCase",
                      {{kPlot, "new/x.svg"}, {kSummary, "NEW/X.svg"}},
                      kNamesIgnoreCase ? std::optional(Pair{0, 1}) : std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CollisionText, NamesBothPathsAndTheirRolesOrTheTwoInputsOfOneOutput)
{
    struct Case {
        PathRole earlierRole;
        const char* earlierPath;
        const char* earlierMeasured;
        PathRole laterRole;
        const char* laterPath;
        const char* laterMeasured;
        const char* text;
    };
    const std::vector<Case> cases = {
        {kIn, "a.txt", "", kSummary, "./a.txt", "",
         "the summary \"./a.txt\" and the measured file \"a.txt\" are the same file"},
        // Two measured files with one base name: their fitted files (or plots) are one file,
        // named as the first of them names it.
        {kFitted, "out/fitted_distribution_for_B.csv", "B.txt", kFitted,
         "out/fitted_distribution_for_b.csv", "sub/b.txt",
         "\"B.txt\" and \"sub/b.txt\" would both write fitted_distribution_for_B.csv"},
        {kPlot, "p/x.svg", "x.txt", kPlot, "p/x.svg", "d/x.txt",
         "\"x.txt\" and \"d/x.txt\" would both write x.svg"},
        // A fitted file that is a plot is two kinds of output: named by role.
        {kFitted, "p/x.svg", "x.txt", kPlot, "p/x.svg", "y.txt",
         "the plot \"p/x.svg\" and the fitted file \"p/x.svg\" are the same file"},
    };
    for (const Case& c : cases) {
        const PathCollision collision{{c.earlierRole, c.earlierPath, c.earlierMeasured},
                                      {c.laterRole, c.laterPath, c.laterMeasured}};
        EXPECT_EQ(CollisionText(collision), c.text);
    }
}

} // namespace
} // namespace tavrel::cli
