// Files that hold more than they report: a pseudo file reporting a size of 0, a file that
// grows while it is read. Each is read no further than the larger of its reported size and
// 1 MiB, and refused with the open message when more comes; a small pseudo file reads whole.
#include "file_access.h"
#include "run_error.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::testing {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20U;

// The bytes read and the message of a failed read.
struct Read {
    std::uint64_t bytes = 0;
    std::optional<std::string> message;
};

Read ReadAll(const std::string& file, const std::function<void()>& afterFirstPiece = {})
{
    Read read;
    try {
        ReadInPieces(file, [&](std::string_view piece) {
            if (read.bytes == 0 && afterFirstPiece) {
                afterFirstPiece();
            }
            read.bytes += piece.size();
            return NeedOfBytes::All;
        });
    } catch (const FitError& error) {
        read.message = error.what();
    }
    return read;
}

TEST(ReadingBound, PseudoFileHoldingFarMoreThanItReportsIsRefusedSoon)
{
    // Hundreds of gigabytes of zeros behind a reported size of 0.
    const std::string pagemap = "/proc/self/pagemap";
    if (!std::ifstream(pagemap)) {
        GTEST_SKIP() << pagemap << " cannot be read here";
    }
    const auto start = std::chrono::steady_clock::now();
    const Read read = ReadAll(pagemap);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(read.message, "Unable to open file \"" + pagemap + '"');
    EXPECT_LE(read.bytes, kMiB);
}

TEST(ReadingBound, SmallPseudoFileReportingNoSizeReadsWhole)
{
    const std::string status = "/proc/self/status";
    if (!std::ifstream(status)) {
        GTEST_SKIP() << status << " cannot be read here";
    }
    const Read read = ReadAll(status);
    EXPECT_EQ(read.message, std::nullopt);
    EXPECT_GT(read.bytes, 0U);
}

struct Growth {
    const char* name;
    std::uint64_t size;  // when the read starts
    std::uint64_t added; // after the first piece is read
    bool refused;
};

class GrowingFile : public ::testing::TestWithParam<Growth> {};

TEST_P(GrowingFile, IsReadWithinItsBound)
{
    const Growth& growth = GetParam();
    const ScratchDir dir;
    dir.Write("a.txt", std::string(growth.size, '1'));
    const Read read = ReadAll("a.txt", [&growth] {
        std::ofstream("a.txt", std::ios::binary | std::ios::app) << std::string(growth.added, '1');
    });
    if (growth.refused) {
        EXPECT_EQ(read.message, "Unable to open file \"a.txt\"");
        EXPECT_LE(read.bytes, std::max(growth.size, kMiB));
    } else {
        EXPECT_EQ(read.message, std::nullopt);
        EXPECT_EQ(read.bytes, growth.size + growth.added);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrowingFile,
    ::testing::Values(Growth{"LargeFileReadWhole", 3 * kMiB, 0, false},
                      Growth{"SmallFileGrowingWithinTheLeastBound", 100, 1000, false},
                      Growth{"SmallFileGrowingPastTheLeastBound", 100, 2 * kMiB, true},
                      Growth{"LargeFileGrowingPastItsSize", 3 * kMiB, 100, true}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace tavrel::testing
