// Which planned paths are one file: by identity where the file exists (a symlink, a hard link,
// another spelling), by folder entry where it does not (through dangling links and folders to
// be made), with names folded unless the folder tells them apart; measured files may alias
// each other.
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

// How the folders of a case compare names: as this system's probe finds, or as if every
// folder were on a case-folding file system.
enum class Folders { Probed, Folding };

struct CollisionCase {
    const char* name;
    std::vector<PlannedPath> paths;
    std::optional<std::pair<std::size_t, std::size_t>> collision; // indices into paths
    Folders folders = Folders::Probed;
};

void PrintTo(const CollisionCase& c, std::ostream* out)
{
    *out << c.name;
}

// The scratch folder of every case: a.txt, hard.txt (a hard link to a.txt), link.txt (a
// symlink to a.txt), the folder out/ with fitted_a.csv, linked-out (a symlink to out), and
// dangling links: out/link-to-b.csv to out/fitted_b.csv, out/link-chain.csv to
// out/link-to-b.csv, out/link-up.csv to ../new/x.csv. False when the system made no
// symlinks (Windows without the right to make them).
bool MakeFiles(const ScratchDir& dir)
{
    dir.Write("a.txt", "0.5\n");
    dir.Write("b.txt", "0.5\n");
    fs::create_hard_link("a.txt", "hard.txt");
    fs::create_directory("out");
    dir.Write("out/fitted_a.csv", "earlier\r\n");
    std::error_code error;
    for (const auto& [target, link] :
         std::vector<std::pair<const char*, const char*>>{{"a.txt", "link.txt"},
                                                          {"out", "linked-out"},
                                                          {"fitted_b.csv", "out/link-to-b.csv"},
                                                          {"link-to-b.csv", "out/link-chain.csv"},
                                                          {"../new/x.csv", "out/link-up.csv"}}) {
        fs::create_symlink(target, link, error);
        if (error) {
            return false;
        }
    }
    return true;
}

bool UsesSymlinks(const CollisionCase& c)
{
    return std::any_of(c.paths.begin(), c.paths.end(), [](const PlannedPath& planned) {
        return planned.path.find("link") != std::string::npos;
    });
}

// Whether the scratch folder's file system takes "A.txt" and "a.TXT" for one name (NTFS on
// Windows; ext4 and tmpfs without casefold elsewhere).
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
    const FolderNameMatching matching =
        c.folders == Folders::Probed ? ProbeOutputFolders(c.paths) : FolderNameMatching{};
    const std::optional<PathCollision> found = FirstCollision(c.paths, matching);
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

// Names a case-folding file system may take for one.
constexpr const char* kComposed = "out/fitted_caf\xC3\xA9.csv";
constexpr const char* kDecomposed = "out/fitted_cafe\xCC\x81.csv";

// What a folder told apart by the probe gives: a collision only where the names fold here.
std::optional<Pair> WhereNamesFold(Pair pair)
{
    return kNamesIgnoreCase ? std::optional(pair) : std::nullopt;
}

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
                      kNamesIgnoreCase ? std::optional(Pair{0, 1}) : std::nullopt},
        // Names that differ in case or normal form: one file where folders fold, two where
        // the probe found that they keep such names apart.
        CollisionCase{"FittedNamesInTwoCasesInAFoldingFolder",
                      {{kFitted, "out/fitted_A.csv"}, {kFitted, "out/fitted_a.csv"}},
                      Pair{0, 1},
                      Folders::Folding},
        CollisionCase{"FittedNamesInTwoCasesInAProbedFolder",
                      {{kFitted, "out/fitted_A.csv"}, {kFitted, "out/fitted_a.csv"}},
                      WhereNamesFold(Pair{0, 1})},
        CollisionCase{"NamesInTwoNormalFormsInAFoldingFolder",
                      {{kFitted, kComposed}, {kPlot, kDecomposed}},
                      Pair{0, 1},
                      Folders::Folding},
        CollisionCase{"NamesInTwoNormalFormsInAProbedFolder",
                      {{kFitted, kComposed}, {kPlot, kDecomposed}},
                      WhereNamesFold(Pair{0, 1})},
        CollisionCase{"SummaryInUpperCaseOfAnExistingFittedFile",
                      {{kFitted, "out/fitted_a.csv"}, {kSummary, "out/FITTED_A.CSV"}},
                      Pair{0, 1},
                      Folders::Folding},
        CollisionCase{"FolderToBeMadeInTwoCasesInAFoldingFolder",
                      {{kPlot, "out/new/x.svg"}, {kSummary, "out/NEW/X.SVG"}},
                      Pair{0, 1},
                      Folders::Folding},
        CollisionCase{"DistinctNamesInAFoldingFolder",
                      {{kFitted, "out/fitted_a.csv"}, {kFitted, "out/fitted_b.csv"}},
                      std::nullopt,
                      Folders::Folding},
        // Writing through a dangling link creates the entry its chain ends at.
        CollisionCase{"DanglingLinkToAnotherOutput",
                      {{kFitted, "out/link-to-b.csv"}, {kFitted, "out/fitted_b.csv"}},
                      Pair{0, 1}},
        CollisionCase{"ChainOfDanglingLinks",
                      {{kSummary, "linked-out/link-chain.csv"}, {kFitted, "out/fitted_b.csv"}},
                      Pair{0, 1}},
        CollisionCase{"DanglingLinkIntoAFolderToBeMade",
                      {{kSummary, "new/x.csv"}, {kFitted, "out/link-up.csv"}},
                      Pair{0, 1}},
        // A folder still to be made is seen from the nearest folder that exists, links on
        // the way followed.
        CollisionCase{"FolderToBeMadeThroughALinkedFolder",
                      {{kFitted, "out/new/x.csv"}, {kSummary, "linked-out/new/x.csv"}},
                      Pair{0, 1}},
        CollisionCase{"FolderToBeMadeAndLeftAgain",
                      {{kFitted, "out/fitted_a.csv"}, {kSummary, "linked-out/new/../fitted_a.csv"}},
                      Pair{0, 1}},
        CollisionCase{"FoldersToBeMadeInDistinctFolders",
                      {{kFitted, "out/new/x.csv"}, {kSummary, "new/x.csv"}},
                      std::nullopt}),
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
