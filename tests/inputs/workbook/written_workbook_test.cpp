// Workbooks as a spreadsheet library writes them (libxlsxwriter): the layouts a lab's files
// really have, read back cell for cell.
#include "workbook_sheet.h"

#include "file_bytes.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel {
namespace {

// Each case fills a workbook through libxlsxwriter, has it saved to a scratch directory, and reads
// the saved bytes back with ReadWorkbookSheet. WrittenWorkbook does the saving, and the
// parameterized test compares the sheet name, the row numbers and the cells. The library counts
// rows and columns from 0 while the expected rows are numbered from 1, so a value written at (2,
// 1) is expected in row 3, second cell.
struct WrittenCase {
    const char* name;
    bool inlineStrings; // constant-memory mode writes strings inline instead of shared
    // Gets an open workbook and must leave it open, since WrittenWorkbook closes it afterwards.
    std::function<void(lxw_workbook*)> write;
    // With no value the first sheet is read.
    std::optional<std::string> sheet;
    std::string expectedSheet;
    std::vector<TableRow> expected;
};

void PrintTo(const WrittenCase& c, std::ostream* out)
{
    *out << c.name;
}

// The bytes of the workbook `write` fills, as libxlsxwriter saves it.
std::string WrittenWorkbook(bool inlineStrings, const std::function<void(lxw_workbook*)>& write)
{
    const testing::ScratchDir scratch(testing::ScratchDir::Cwd::Stay);
    const std::string path = (scratch.Path() / "written.xlsx").string();
    // A named string, because the options keep only a pointer to its characters, and a temporary
    // would be gone before the workbook is closed.
    const std::string tmpdir = scratch.Path().string();
    // The braces zero the options that are not set below.
    lxw_workbook_options options{};
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = const_cast<char*>(tmpdir.c_str());
    lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
    write(workbook);
    // Closing is what writes the file, and it also frees the workbook, so it has to come before
    // the bytes are read and the pointer is not used after it. EXPECT is used since gtest's ASSERT
    // macros need a function returning void.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return testing::ReadBytes(path);
}

class WrittenWorkbooks : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenWorkbooks, ReadCellForCell)
{
    const WrittenCase& c = GetParam();
    const TextTable table =
        ReadWorkbookSheet(WrittenWorkbook(c.inlineStrings, c.write), c.sheet, "written.xlsx");
    EXPECT_EQ(table.sheet, c.expectedSheet);
    // Stops the test on a different count, so that the loop cannot index past the rows that were
    // read.
    ASSERT_EQ(table.rows.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        EXPECT_EQ(table.rows[i].number, c.expected[i].number) << "row " << i;
        EXPECT_EQ(table.rows[i].cells, c.expected[i].cells) << "row " << i;
    }
}

// A header row of text over two columns of numbers, the way a slice profile is kept.
void Profile(lxw_worksheet* sheet, bool numbersAsText)
{
    // The positions are row, then column, both from 0, and the last argument is the cell's format,
    // here none.
    worksheet_write_string(sheet, 0, 0, "depth (mm)", nullptr);
    worksheet_write_string(sheet, 0, 1, "chloride", nullptr);
    if (numbersAsText) {
        worksheet_write_string(sheet, 1, 0, "0.5", nullptr);
        worksheet_write_string(sheet, 1, 1, "0.513", nullptr);
    } else {
        worksheet_write_number(sheet, 1, 0, 0.5, nullptr);
        worksheet_write_number(sheet, 1, 1, 0.513, nullptr);
    }
}

// Shared by the cases that write a profile: a number 0.5 and a text "0.5" must read as the same
// cell, whether the strings are shared or inline.
const std::vector<TableRow> kProfileRows = {{1, {"depth (mm)", "chloride"}}, {2, {"0.5", "0.513"}}};

// A sheet added with a null name is called "Sheet1" by the library, which is where that expected
// name comes from.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WrittenWorkbooks,
    ::testing::Values(
        WrittenCase{
            "NumbersUnderSharedStrings", false,
            [](lxw_workbook* book) { Profile(workbook_add_worksheet(book, nullptr), false); },
            std::nullopt, "Sheet1", kProfileRows},
        WrittenCase{
            "InlineStrings", true,
            [](lxw_workbook* book) { Profile(workbook_add_worksheet(book, "Slices"), false); },
            std::nullopt, "Slices", kProfileRows},
        WrittenCase{
            "NumbersStoredAsText", false,
            [](lxw_workbook* book) { Profile(workbook_add_worksheet(book, nullptr), true); },
            std::nullopt, "Sheet1", kProfileRows},
        WrittenCase{"NamedSecondSheet", false,
                    [](lxw_workbook* book) {
                        // Added first, so it is the sheet that would be read if the name were
                        // ignored.
                        worksheet_write_number(workbook_add_worksheet(book, "Notes"), 0, 0, 1,
                                               nullptr);
                        Profile(workbook_add_worksheet(book, "Profile B"), false);
                    },
                    std::string("Profile B"), "Profile B", kProfileRows},
        WrittenCase{"GapsBetweenCellsAndRows",
                    false,
                    [](lxw_workbook* book) {
                        // The values land in B3, E3 and A7. Row 5 gets only a format, so it must
                        // be missing from the result, just like the rows that were never written.
                        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
                        worksheet_write_number(sheet, 2, 1, 1.25, nullptr);
                        worksheet_write_number(sheet, 2, 4, -7, nullptr);
                        worksheet_write_string(sheet, 6, 0, "end", nullptr);
                        // A formatted but empty cell holds no value.
                        worksheet_write_blank(sheet, 4, 2, workbook_add_format(book));
                    },
                    std::nullopt,
                    "Sheet1",
                    {{3, {"", "1.25", "", "", "-7"}}, {7, {"end"}}}},
        WrittenCase{"FormulaWithCachedValueAndBooleans",
                    false,
                    [](lxw_workbook* book) {
                        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
                        worksheet_write_number(sheet, 0, 0, 0.513, nullptr);
                        // The library does not calculate formulas; it stores the result passed
                        // here, 0.513 * 2 = 1.026, and that stored result is what the reader must
                        // return.
                        worksheet_write_formula_num(sheet, 0, 1, "=A1*2", nullptr, 1.026);
                        worksheet_write_boolean(sheet, 0, 2, 1, nullptr);
                        worksheet_write_boolean(sheet, 0, 3, 0, nullptr);
                    },
                    std::nullopt,
                    "Sheet1",
                    {{1, {"0.513", "1.026", "TRUE", "FALSE"}}}},
        WrittenCase{"RichStringRunsJoined",
                    false,
                    [](lxw_workbook* book) {
                        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
                        lxw_format* bold = workbook_add_format(book);
                        format_set_bold(bold);
                        lxw_rich_string_tuple plain{nullptr, const_cast<char*>("Cl")};
                        lxw_rich_string_tuple sub{bold, const_cast<char*>("- (mass %)")};
                        // The null pointer ends the list of runs. "Cl" and "- (mass %)" must come
                        // back joined, with nothing between them and the bold format dropped.
                        lxw_rich_string_tuple* runs[] = {&plain, &sub, nullptr};
                        worksheet_write_rich_string(sheet, 0, 0, runs, nullptr);
                    },
                    std::nullopt,
                    "Sheet1",
                    {{1, {"Cl- (mass %)"}}}}));

} // namespace
} // namespace tavrel
