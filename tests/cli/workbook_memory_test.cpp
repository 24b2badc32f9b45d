// tavrel-fit reading a workbook with its address space limited to 128 MB: one whose shared
// strings are millions of empty items needs more than that, and ends with the reader's own
// message naming the file, not a bare std::bad_alloc. The same limit must first let the same
// sheet without those strings be fitted, or the test says why it cannot run here.
#include "run_process.h"
#include "scratch_dir.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <string>

namespace tavrel::testing {
namespace {

constexpr rlim_t kAddressSpace = 128UL * 1024 * 1024;

// The worked example's values down column A, with `sharedItems` as the shared strings.
std::string ProfileWorkbook(const std::string& sharedItems)
{
    const std::array<const char*, 10> values = {"0.044", "0.081", "0.158", "0.276", "0.425",
                                                "0.585", "0.730", "0.841", "0.913", "0.948"};
    std::string rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string row = std::to_string(i + 1);
        rows.append("<row r=\"").append(row).append("\"><c r=\"A").append(row);
        rows.append("\"><v>").append(values[i]).append("</v></c></row>");
    }
    return ZipOf(WorkbookParts({{"Data", SheetXml(rows)}}, SharedStringsXml(sharedItems)));
}

ProcessResult FitLimited(const std::string& file)
{
    return RunProcess({TAVREL_FIT_EXECUTABLE, file, "--table"}, -1, [] {
        const rlimit limit{kAddressSpace, kAddressSpace};
        return ::setrlimit(RLIMIT_AS, &limit) == 0;
    });
}

TEST(WorkbookMemory, RunningShortEndsWithTheReadersMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    const ScratchDir dir;
    dir.Write("small.xlsx", ProfileWorkbook("<si><t>Depth</t></si>"));
    const ProcessResult small = FitLimited("small.xlsx");
    if (small.exitCode == kSetUpFailed) {
        GTEST_SKIP() << "the address space cannot be limited here";
    }
    if (small.exitCode != 0) {
        GTEST_SKIP() << "tavrel-fit cannot fit even a small workbook within 128 MB here: "
                     << small.err;
    }

    // 13 million empty items, 65 MB once inflated (under the 64 MiB a part may hold): their
    // offsets alone outgrow what is left of the limit.
    std::string items;
    const std::string item = "<si/>";
    items.reserve(13'000'000 * item.size());
    for (int i = 0; i < 13'000'000; ++i) {
        items += item;
    }
    dir.Write("strings.xlsx", ProfileWorkbook(items));
    const ProcessResult result = FitLimited("strings.xlsx");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "\"strings.xlsx\" is too large a workbook to read in the memory available: close "
              "other programs, or save the sheet on its own and read that\n");
}

} // namespace
} // namespace tavrel::testing
