// Reading a measured file and replacing a result while another process holds the file: the
// holder is waited for, and a stop request ends the wait, or a read under way, at once.
#include "file_access.h"
#include "file_bytes.h"
#include "lock_held_elsewhere_posix.h"
#include "scratch_dir.h"
#include "stop_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace tavrel::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kBytes = "0.5\n";

struct FileUse {
    const char* name;
    std::function<void(const std::string&)> use;
    std::string bytesAfter; // the file's bytes once `use` has done its work
};

void PrintTo(const FileUse& use, std::ostream* out)
{
    *out << use.name;
}

class HeldFile : public ::testing::TestWithParam<FileUse> {
protected:
    HeldFile() { dir_.Write("a.txt", kBytes); }
    ~HeldFile() override { ClearStopRequest(); }

private:
    const ScratchDir dir_;
};

TEST_P(HeldFile, IsUsedOnceAnotherProcessLetsGo)
{
    const LockHeldElsewhere other("a.txt", milliseconds(500));
    ASSERT_TRUE(other.Held());
    const auto start = Clock::now();
    EXPECT_NO_THROW(GetParam().use("a.txt"));
    const auto used = Clock::now();
    EXPECT_GE(used, other.LetGoNoSoonerThan()) << "used only once the other let go";
    EXPECT_LT(used - start, milliseconds(1500)) << "used soon after the other let go";
    EXPECT_EQ(ReadBytes("a.txt"), GetParam().bytesAfter);
}

TEST_P(HeldFile, StopRequestEndsTheWaitAtOnceAndLeavesNothing)
{
    const LockHeldElsewhere other("a.txt");
    ASSERT_TRUE(other.Held());
    const auto before = FolderSnapshot();
    const std::jthread stopper([] {
        std::this_thread::sleep_for(milliseconds(200));
        RequestStop();
    });
    const auto start = Clock::now();
    EXPECT_THROW(GetParam().use("a.txt"), RunStopped);
    EXPECT_LT(Clock::now() - start, milliseconds(600)) << "a pause is 100 ms at most";
    EXPECT_EQ(FolderSnapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Uses, HeldFile,
                         ::testing::Values(FileUse{"ReadMeasuredFile",
                                                   [](const std::string& file) {
                                                       ReadInPieces(file, [](std::string_view) {
                                                           return NeedOfBytes::All;
                                                       });
                                                   },
                                                   std::string(kBytes)},
                                           FileUse{"ReplaceResult",
                                                   [](const std::string& file) {
                                                       ReplaceFileContents(file, "new\n");
                                                   },
                                                   "new\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(StopRequest, EndsAReadBeforeItsNextPieceAndIsWithdrawnForTheNextRun)
{
    const ScratchDir dir;
    constexpr std::size_t kPieces = 16; // of 64 KiB
    dir.Write("big.txt", std::string(kPieces * 65536, '0'));
    std::size_t pieces = 0;
    const auto countAndStop = [&pieces](std::string_view) {
        ++pieces;
        RequestStop();
        return NeedOfBytes::All;
    };
    EXPECT_THROW(ReadInPieces("big.txt", countAndStop), RunStopped);
    EXPECT_EQ(pieces, 1U);

    ClearStopRequest();
    pieces = 0;
    ReadInPieces("big.txt", [&pieces](std::string_view) {
        ++pieces;
        return NeedOfBytes::All;
    });
    EXPECT_EQ(pieces, kPieces);
}

// A stop that comes while a finished summary is flushed keeps the earlier summary.
TEST(StopRequest, KeepsTheEarlierFileOfAStreamFinishedMeanwhile)
{
    const ScratchDir dir;
    dir.Write("summary.csv", "earlier\n");
    {
        StagedStream summary("summary.csv");
        summary.Append("new\n");
        RequestStop();
        EXPECT_THROW(summary.Finish(), RunStopped);
    }
    ClearStopRequest();
    EXPECT_EQ(ReadBytes("summary.csv"), "earlier\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary left beside it";
}

} // namespace
} // namespace tavrel::testing
