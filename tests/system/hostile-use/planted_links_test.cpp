// Links planted by another user in a folder everyone may write (/tmp and the like): a result
// follows a link there only as the kernel would open it, never hands another user's file to
// this one, and never carries setuid or setgid bits to new bytes. Root makes the other users
// (nobody, daemon) and gives the links and files their owners.
#include "file_bytes.h"
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kDaemon = 1;
constexpr const char* kTargetBytes = "another user's file\n";
constexpr const char* kLink = "shared/fitted_distribution_for_a.csv";

struct FileState {
    std::string bytes;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& name)
{
    struct stat info {};
    ::lstat(name.c_str(), &info);
    return {ReadBytes(name), info.st_uid, info.st_gid, info.st_mode & 07777};
}

void PrintTo(const FileState& state, std::ostream* out)
{
    *out << state.owner << ':' << state.group << std::oct << " 0" << state.mode << std::dec << " \""
         << state.bytes << '"';
}

// A daemon's setuid program beside a sticky folder everyone may write, and a link to it
// there, as the attack leaves them.
void PlantLink(uid_t folderOwner, uid_t linkOwner)
{
    fs::create_directory("shared");
    ::chmod("shared", 01777);
    ::chown("shared", folderOwner, folderOwner);
    WriteBytes("target", kTargetBytes);
    ::chown("target", kDaemon, kDaemon);
    ::chmod("target", 06755);
    fs::create_symlink(fs::current_path() / "target", kLink);
    ::lchown(kLink, linkOwner, linkOwner);
}

struct PlantedLink {
    const char* name;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const PlantedLink& c, std::ostream* out)
{
    *out << c.name;
}

class PlantedLinkTest : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(PlantedLinkTest, IsFollowedOnlyAsTheKernelWouldAndKeepsTheOwnerButNoSetuid)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving links and files to other users needs root";
    }
    const PlantedLink& c = GetParam();
    const ScratchDir dir;
    dir.Write("a.txt", kWorkedExample);
    PlantLink(c.folderOwner, c.linkOwner);
    const FileState before = StateOf("target");

    const ProcessResult result =
        RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt", "--output-dir", "shared"});

    EXPECT_TRUE(fs::is_symlink(kLink));
    const FileState after = StateOf("target");
    if (!c.followed) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("Unable to create file \"shared/fitted_distribution_for_a.csv\""),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(after, before);
        return;
    }
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(after.bytes.size(), 260U);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    EXPECT_EQ(after.mode, 0755) << "setuid and setgid are dropped, the rest kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedLinkTest,
                         ::testing::Values(PlantedLink{"ByAnotherUser", 0, kNobody, false},
                                           PlantedLink{"ByTheFolderOwner", kNobody, kNobody, true},
                                           PlantedLink{"ByThisUser", 0, 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A user who may write another user's file and its folder, but not give files away: through a
// link the file is not replaced (it would change hands), by its own name it is.
TEST(AnotherUsersFile, IsReplacedThroughALinkOnlyIfItKeepsItsOwner)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a file of another user and a run as nobody need root";
    }
    const ScratchDir dir;
    ::chmod(".", 0755);
    dir.Write("a.txt", kWorkedExample);
    fs::create_directory("open");
    ::chmod("open", 0777);
    WriteBytes("open/fitted_distribution_for_a.csv", kTargetBytes);
    ::chmod("open/fitted_distribution_for_a.csv", 0666);
    fs::create_directory("mine");
    ::chown("mine", kNobody, kNobody);
    fs::create_symlink("../open/fitted_distribution_for_a.csv",
                       "mine/fitted_distribution_for_a.csv");
    ::lchown("mine/fitted_distribution_for_a.csv", kNobody, kNobody);
    const FileState before = StateOf("open/fitted_distribution_for_a.csv");

    const ProcessResult linked =
        RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt", "--output-dir", "mine"}, -1, DropRootIfNeeded);
    ASSERT_NE(linked.exitCode, kSetUpFailed) << "no permission to drop root";
    EXPECT_EQ(linked.exitCode, 1);
    EXPECT_NE(linked.err.find("Unable to create file \"mine/fitted_distribution_for_a.csv\""),
              std::string::npos)
        << linked.err;
    EXPECT_EQ(StateOf("open/fitted_distribution_for_a.csv"), before);

    const ProcessResult named =
        RunProcess({TAVREL_FIT_EXECUTABLE, "a.txt", "--output-dir", "open"}, -1, DropRootIfNeeded);
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_EQ(StateOf("open/fitted_distribution_for_a.csv").bytes.size(), 260U);
}

} // namespace
} // namespace tavrel::testing
