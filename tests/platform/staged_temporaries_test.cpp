// Staged temporaries as the system holds them: made, put in place and removed through the
// folder they lie in, wherever that folder has moved since; one descriptor per folder however
// many files wait; and all of them, and nothing else, removed by the signal handler's call.
#include "file_access.h"
#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> TemporariesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".tavrel-")) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

std::string ResultName(int i)
{
    std::string name = "out/r";
    name += std::to_string(i);
    return name + ".csv";
}

TEST(StagedTemporaries, AreRemovedAllAtOnceLeavingOthersFiles)
{
    const ScratchDir dir;
    fs::create_directory("out");
    WriteBytes("out/.tavrel-theirs", "another program's temporary");
    StagedFile placed = StageFileContents("out/placed.csv", "put in place");
    placed.PutInPlace();
    std::vector<StagedFile> staged;
    staged.reserve(3);
    for (int i = 0; i < 3; ++i) {
        staged.push_back(StageFileContents(ResultName(i), "staged"));
    }
    ASSERT_EQ(TemporariesIn("out").size(), 4U);

    RemoveStagedFilesNow();

    EXPECT_EQ(TemporariesIn("out"), std::vector<std::string>{".tavrel-theirs"});
    EXPECT_EQ(ReadBytes("out/placed.csv"), "put in place");
    staged.clear(); // their own removal finds nothing left and harms nothing
    EXPECT_EQ(TemporariesIn("out"), std::vector<std::string>{".tavrel-theirs"});
}

TEST(StagedTemporaries, FollowTheirFolderWhenItIsMoved)
{
    const ScratchDir dir;
    fs::create_directory("out");
    {
        StagedFile kept = StageFileContents("out/kept.csv", "kept");
        StagedFile dropped = StageFileContents("out/dropped.csv", "dropped");
        fs::rename("out", "moved");
        kept.PutInPlace();
    }
    EXPECT_EQ(ReadBytes("moved/kept.csv"), "kept");
    EXPECT_FALSE(fs::exists("moved/dropped.csv"));
    EXPECT_EQ(TemporariesIn("moved"), std::vector<std::string>{});
}

TEST(StagedTemporaries, ShareOneDescriptorForTheirFolder)
{
    if (!fs::exists("/proc/self/fd")) {
        GTEST_SKIP() << "no /proc/self/fd to count open descriptors with";
    }
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const ScratchDir dir;
    fs::create_directory("out");
    StageFileContents("out/first.csv", "opens the folder").PutInPlace();
    const auto before = openDescriptors();
    std::vector<StagedFile> staged;
    staged.reserve(500);
    for (int i = 0; i < 500; ++i) {
        staged.push_back(StageFileContents(ResultName(i), "staged"));
    }
    EXPECT_LE(openDescriptors(), before + 1); // the count's own listing may hold one
    EXPECT_EQ(TemporariesIn("out").size(), 500U);
}

} // namespace
} // namespace tavrel::testing
