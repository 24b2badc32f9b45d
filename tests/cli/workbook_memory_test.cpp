// tavrel-fit reading a workbook with its address space limited (setrlimit in the child): to
// 128 MB, one whose shared strings are millions of empty items, or an OpenDocument file of
// millions of table styles, needs more than that, and ends with the reader's own message
// naming the file, not a bare std::bad_alloc. The same limit must first let the same sheet
// without them be fitted, or the test says why it cannot run here. And the workbooks that
// make the reader hold most for their size are read within kWorkbookMemoryFactor times their
// unpacked size beyond what a small workbook takes.
#include "run_process.h"
#include "scratch_dir.h"
#include "workbook_limits.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <string>
#include <vector>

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

// The worked example's values down column A of an OpenDocument sheet, with `extraRow` after
// them and `commonStyles` in styles.xml.
std::vector<ZipPart> ProfileSpreadsheet(const std::string& extraRow,
                                        const std::string& commonStyles = "")
{
    const std::array<const char*, 10> values = {"0.044", "0.081", "0.158", "0.276", "0.425",
                                                "0.585", "0.730", "0.841", "0.913", "0.948"};
    std::string rows;
    for (const char* value : values) {
        rows.append(R"(<table:table-row><table:table-cell office:value-type="float")");
        rows.append(R"( office:value=")").append(value).append(R"("/></table:table-row>)");
    }
    return OpenDocumentParts(OpenDocumentTable("Data", rows + extraRow), "", commonStyles);
}

ProcessResult FitLimited(const std::string& file, rlim_t addressSpace = kAddressSpace)
{
    return RunProcess({TAVREL_FIT_EXECUTABLE, file, "--table"}, -1, [addressSpace] {
        const rlimit limit{addressSpace, addressSpace};
        return ::setrlimit(RLIMIT_AS, &limit) == 0;
    });
}

std::size_t UnpackedSize(const std::vector<ZipPart>& parts)
{
    std::size_t size = 0;
    for (const ZipPart& part : parts) {
        size += part.bytes.size();
    }
    return size;
}

// `count` table styles, each named for its place.
std::string TableStyles(std::size_t count)
{
    std::string styles;
    styles.reserve(count * 56);
    for (std::size_t i = 0; i < count; ++i) {
        styles.append(R"(<style:style style:name="t)").append(std::to_string(i));
        styles.append(R"(" style:family="table"/>)");
    }
    return styles;
}

// `count` copies of `piece`.
std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// Every test runs in a scratch folder, once a small workbook is seen to fit within
// kAddressSpace: otherwise the limit cannot be set here, or is too tight for the program.
// What the reader says, rather than a bare std::bad_alloc, when memory runs short.
std::string TooLargeMessage(const std::string& file)
{
    return "\"" + file +
           "\" is too large a workbook to read in the memory available: close "
           "other programs, or save the sheet on its own and read that\n";
}

class WorkbookMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
        dir_.Write("small.xlsx", ProfileWorkbook("<si><t>Depth</t></si>"));
        const ProcessResult small = FitLimited("small.xlsx");
        if (small.exitCode == kSetUpFailed) {
            GTEST_SKIP() << "the address space cannot be limited here";
        }
        if (small.exitCode != 0) {
            GTEST_SKIP() << "tavrel-fit cannot fit even a small workbook within 128 MB here: "
                         << small.err;
        }
    }

    const ScratchDir dir_;
};

TEST_F(WorkbookMemory, RunningShortEndsWithTheReadersMessage)
{
    // 13 million empty items, 65 MB once inflated (under the 64 MiB a part may hold): their
    // offsets alone outgrow what is left of the limit.
    std::string items;
    const std::string item = "<si/>";
    items.reserve(13'000'000 * item.size());
    for (int i = 0; i < 13'000'000; ++i) {
        items += item;
    }
    dir_.Write("strings.xlsx", ProfileWorkbook(items));
    const ProcessResult result = FitLimited("strings.xlsx");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, TooLargeMessage("strings.xlsx"));
}

TEST_F(WorkbookMemory, AnOpenDocumentFileRunningShortEndsWithTheReadersMessage)
{
    dir_.Write("small.ods", ZipOf(ProfileSpreadsheet("")));
    const ProcessResult small = FitLimited("small.ods");
    ASSERT_EQ(small.exitCode, 0) << small.err;

    // 1.1 million table styles, 61 MB unpacked: each is held by its name in a map.
    dir_.Write("styles.ods", ZipOf(ProfileSpreadsheet("", TableStyles(1'100'000))));
    const ProcessResult result = FitLimited("styles.ods");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, TooLargeMessage("styles.ods"));
}

struct HeavyWorkbook {
    const char* name;
    std::vector<ZipPart> parts;
};

// Workbooks of 16 MB unpacked that make the reader hold most for their size: one vast start
// tag (expat keeps it whole, and its attribute's value beside it), millions of tiny shared
// strings or table styles. The cells' own bound is not at stake: each sheet holds ten values.
std::vector<HeavyWorkbook> HeavyWorkbooks()
{
    constexpr std::size_t kSize = 16'000'000;
    const std::string vast(kSize, 'x');
    std::vector<ZipPart> attribute =
        WorkbookParts({{"Data", SheetXml(R"(<row r="1"><c r="A1"><v>0.044</v></c></row>)"
                                         R"(<row r="2"><c r="A2"><v>0.081</v></c>)"
                                         R"(<c r="B2" t="inlineStr" x=")" +
                                         vast + R"("/></row>)")}});
    std::vector<ZipPart> strings =
        WorkbookParts({{"Data", SheetXml(R"(<row r="1"><c r="A1"><v>0.044</v></c></row>)"
                                         R"(<row r="2"><c r="A2"><v>0.081</v></c></row>)")}},
                      SharedStringsXml(Repeated("<si/>", kSize / 5)));
    return {
        {"ExcelVastAttribute", attribute},
        {"ExcelManySharedStrings", strings},
        {"OpenDocumentVastValue",
         ProfileSpreadsheet(R"(<table:table-row><table:table-cell/><table:table-cell)"
                            R"( office:value-type="string" office:string-value=")" +
                            vast + R"("/></table:table-row>)")},
        {"OpenDocumentManyTableStyles", ProfileSpreadsheet("", TableStyles(kSize / 52))},
    };
}

// The smallest address space, to a MiB, in which tavrel-fit fits `file`; 0 when even
// kAddressSpace is too small.
rlim_t SmallestAddressSpace(const std::string& file)
{
    rlim_t fits = kAddressSpace;
    rlim_t fails = 0;
    if (FitLimited(file, fits).exitCode != 0) {
        return 0;
    }
    while (fits - fails > (rlim_t{1} << 20U)) {
        const rlim_t middle = fails + (fits - fails) / 2;
        (FitLimited(file, middle).exitCode == 0 ? fits : fails) = middle;
    }
    return fits;
}

TEST_F(WorkbookMemory, TheHeaviestWorkbooksAreReadWithinTheStatedFactorOfTheirSize)
{
    const rlim_t baseline = SmallestAddressSpace("small.xlsx");
    ASSERT_GT(baseline, 0U) << "a small workbook is not read within 128 MB";
    for (const HeavyWorkbook& workbook : HeavyWorkbooks()) {
        const std::string file = std::string(workbook.name) + ".zip";
        const std::string bytes = ZipOf(workbook.parts);
        dir_.Write(file, bytes);
        // A MiB for the baseline's own rounding, and the file's bytes, read whole.
        const rlim_t limit = baseline + (rlim_t{1} << 20U) + 2 * bytes.size() +
                             kWorkbookMemoryFactor * UnpackedSize(workbook.parts);
        const ProcessResult result = FitLimited(file, limit);
        EXPECT_EQ(result.exitCode, 0) << workbook.name << ": " << result.err;
        EXPECT_EQ(result.out.rfind("Tortuosity = ", 0), 0U) << workbook.name << ": " << result.out;
    }
}

} // namespace
} // namespace tavrel::testing
