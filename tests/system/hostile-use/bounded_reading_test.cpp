// Measured files far beyond any real profile, read by tavrel-fit with its address space
// limited to 256 MB: each ends with the tool's own message (or its fit, for a valid file
// padded after a NUL), never with the system running out of memory. A pseudo file holding
// far more than the size it reports ends at once.
#include "run_process.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace tavrel::testing {
namespace {

constexpr long long kGiB = 1024LL * 1024 * 1024;
constexpr rlim_t kAddressSpace = 256UL * 1024 * 1024;

// Bytes, then a hole of `holeSize` zero bytes (no disk blocks where the file system allows),
// then more bytes.
void WriteSparse(const std::string& name, const std::string& before, long long holeSize,
                 const std::string& after)
{
    std::ofstream(name, std::ios::binary) << before;
    std::filesystem::resize_file(name, before.size() + static_cast<std::uintmax_t>(holeSize));
    std::ofstream(name, std::ios::binary | std::ios::app) << after;
}

void WriteFile(const std::string& name, const std::string& bytes)
{
    std::ofstream(name, std::ios::binary) << bytes;
}

// `count` copies of `byte`: sizes far beyond any real profile, on purpose.
std::string Filled(std::size_t count, char byte)
{
    std::string text;
    text.resize(count, byte);
    return text;
}

struct HugeInput {
    const char* name;
    std::function<void()> make; // writes "big.txt"
    int exitCode;
    std::string out;
    std::string err; // the message as stderr shows it
};

void PrintTo(const HugeInput& input, std::ostream* out)
{
    *out << input.name;
}

class HugeMeasuredFile : public ::testing::TestWithParam<HugeInput> {};

TEST_P(HugeMeasuredFile, EndsWithOurMessageWithinALimitedAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const HugeInput& input = GetParam();
    const ScratchDir dir;
    input.make();
    const ProcessResult result = RunProcess({TAVREL_FIT_EXECUTABLE, "big.txt"}, -1, [] {
        const rlimit limit{kAddressSpace, kAddressSpace};
        return ::setrlimit(RLIMIT_AS, &limit) == 0;
    });
    EXPECT_EQ(result.exitCode, input.exitCode);
    EXPECT_EQ(result.out, input.out);
    EXPECT_EQ(result.err, input.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HugeMeasuredFile,
    ::testing::Values(
        // A line of zero bytes is empty to the number rules, and quoted as read: shown as
        // text, the quote ends at its first zero byte.
        HugeInput{"SparseTwoGigabytesOfZeros", [] { WriteSparse("big.txt", "", 2 * kGiB, ""); }, 1,
                  "", "\"\n"},
        HugeInput{"SparseTwoGigabytesAfterANul",
                  [] {
                      WriteSparse("big.txt", std::string(kWorkedExample.substr(0, 5)) + '\0',
                                  2 * kGiB, "\n" + std::string(kWorkedExample.substr(6)));
                  },
                  0, "Tortuosity = 0.500\n", "interval: 0.498 to 0.501 (95 %)\n"},
        HugeInput{"TenMillionEmptyLines", [] { WriteFile("big.txt", Filled(10'000'000, '\n')); }, 1,
                  "", "\"big.txt\" holds more than 49 values: a run takes at most 49\n"},
        HugeInput{"OneLineOf100Megabytes", [] { WriteFile("big.txt", Filled(100'000'000, 'x')); },
                  1, "", '"' + std::string(1000, 'x') + "...\" is an invalid float\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// /proc files report a size of 0; pagemap holds hundreds of gigabytes of zeros behind it.
TEST(PseudoFile, HoldingFarMoreThanItReportsIsRefusedWellWithinASecond)
{
    const std::string pagemap = "/proc/self/pagemap";
    if (!std::ifstream(pagemap)) {
        GTEST_SKIP() << pagemap << " cannot be read here";
    }
    const ScratchDir dir;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult result = RunProcess({TAVREL_FIT_EXECUTABLE, pagemap});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Unable to open file \"" + pagemap + "\"\n");
}

} // namespace
} // namespace tavrel::testing
