// Reading a sheet from workbooks built part by part: where each value lands, what each kind
// of cell reads as, and every fault refused with a message that names the file.
#include "expected_rows.h"
#include "workbook_sheet.h"

#include "measured_form.h"

#include "refusal_case.h"
#include "run_error.h"
#include "shared_strings.h"
#include "zip_archive.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavrel {
namespace {

using testing::SharedStringsXml;
using testing::SheetXml;
using testing::WorkbookParts;
using testing::ZipOf;

// The cases build workbooks in memory with ZipOf and WorkbookParts, pass the bytes to
// ReadWorkbookSheet under the name held here, and compare what comes back. Those that should read
// are checked by sheet name, row number and cells; those that should not go through Failure, which
// turns the thrown FitError into text. Most checks are tables of cases feeding one parameterized
// body. The later tests also call ReadSharedStrings and LooksLikeWorkbook directly, for memory
// held and for telling a workbook by its first bytes. The expected messages spell out "lab.xlsx",
// so they change together with this constant.
constexpr const char* kFile = "lab.xlsx";

// The rows go in as raw XML, so a case can pass a fragment that is not well-formed. The sheet is
// named "Data", and the expected messages quote that name. With no shared items WorkbookParts is
// given an empty string rather than a string table without items.
std::string OneSheet(const std::string& rows, const std::string& sharedItems = "")
{
    return ZipOf(WorkbookParts({{"Data", SheetXml(rows)}},
                               sharedItems.empty() ? "" : SharedStringsXml(sharedItems)));
}

// Returns an empty string when the workbook reads, so a case that expected a refusal fails on the
// comparison and shows the message it wanted. Only a FitError is turned into text; another
// exception leaves the helper and fails the test by itself. With `sheet` left out no name is asked
// for.
std::string Failure(const std::string& bytes, const std::optional<std::string>& sheet = {})
{
    return testing::RefusalOf(bytes, sheet, kFile);
}

// One sheet and the table it must give. Each expected row pairs the 1-based row number with its
// cells from column A on, where blanks before a value are empty strings: a lone value in D7 is {7,
// {"", "", "", "4"}}.
struct CellCase {
    const char* name;
    std::string rows;        // the sheetData
    std::string sharedItems; // the <si> items, if any
    std::vector<TableRow> expected;
};

// gtest finds this by argument-dependent lookup, so it has to sit in the namespace of CellCase.
// Without it a failing case is printed as the raw bytes of the struct.
void PrintTo(const CellCase& c, std::ostream* out)
{
    *out << c.name;
}

class SheetCells : public ::testing::TestWithParam<CellCase> {};

// The sheet name is left empty, so the workbook's single sheet has to be picked and its name
// reported back along with the rows.
TEST_P(SheetCells, LandWhereTheirReferencesSay)
{
    const CellCase& c = GetParam();
    const TextTable table = ReadWorkbookSheet(OneSheet(c.rows, c.sharedItems), {}, kFile);
    EXPECT_EQ(table.sheet, "Data");
    testing::ExpectRows(table, c.expected);
}

// A cell without a reference takes the column after the previous cell, and a row without a number
// the row after the previous one: after B3 the next cell is C3, and the next row is 4, starting
// again at column A. Rows out of order stay in file order, 5 before 2, while the cells in a row
// are put in column order, so C5 then A5 gives {"1", "", "3"}. A formula whose stored result is an
// empty string counts as a blank, unlike one with no stored result, which is refused in the cases
// further down.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetCells,
    ::testing::Values(
        CellCase{"NumbersAsStored",
                 R"(<row r="1"><c r="A1"><v>0.513</v></c><c r="B1"><v>1.5E-3</v></c></row>)",
                 "",
                 {{1, {"0.513", "1.5E-3"}}}},
        CellCase{"GapsBetweenCellsAndRows",
                 R"(<row r="2"><c r="A2" t="s"><v>0</v></c><c r="C2"><v>3</v></c></row>)"
                 R"(<row r="7"><c r="D7"><v>4</v></c></row>)",
                 "<si><t>x</t></si>",
                 {{2, {"x", "", "3"}}, {7, {"", "", "", "4"}}}},
        CellCase{"CellWithoutReferenceFollowsThePrevious",
                 R"(<row r="3"><c r="B3"><v>1</v></c><c><v>2</v></c></row>)"
                 R"(<row><c><v>5</v></c></row>)",
                 "",
                 {{3, {"", "1", "2"}}, {4, {"5"}}}},
        CellCase{
            "RowNumberFromItsFirstCell", R"(<row><c r="A9"><v>1</v></c></row>)", "", {{9, {"1"}}}},
        CellCase{"RichRunsJoinedWithoutPhoneticGuides",
                 R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" t="s"><v>0</v></c></row>)",
                 "<si><t>plain</t></si><si><r><t>Depth </t></r><r><rPr><b/></rPr><t>mm</t></r>"
                 "<rPh sb=\"0\" eb=\"1\"><t>guide</t></rPh></si>",
                 {{1, {"Depth mm", "plain"}}}},
        CellCase{"InlineStringsAndNumbersStoredAsText",
                 R"(<row r="1"><c r="A1" t="inlineStr"><is><t>0.513</t></is></c>)"
                 R"(<c r="B1" t="inlineStr"><is><r><t>a</t></r><r><t>b</t></r></is></c></row>)",
                 "",
                 {{1, {"0.513", "ab"}}}},
        CellCase{"BooleansErrorsAndFormulas",
                 R"(<row r="1"><c r="A1" t="b"><v>1</v></c><c r="B1" t="b"><v>0</v></c>)"
                 R"(<c r="C1" t="e"><v>#DIV/0!</v></c><c r="D1"><f>A5*2</f><v>1.026</v></c>)"
                 R"(<c r="E1" t="str"><f>"x"&amp;"y"</f><v>xy</v></c></row>)",
                 "",
                 {{1, {"TRUE", "FALSE", "#DIV/0!", "1.026", "xy"}}}},
        CellCase{"RowsWithoutValuesLeftOutTrailingBlanksDropped",
                 R"(<row r="1"><c r="A1" s="3"/><c r="B1" t="str"><f>""</f><v></v></c></row>)"
                 R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2" s="1"/></row>)"
                 R"(<row r="3" spans="1:2"/>)",
                 "",
                 {{2, {"1"}}}},
        CellCase{"RowsAndCellsOutOfOrderButEachOnce",
                 R"(<row r="5"><c r="C5"><v>3</v></c><c r="A5"><v>1</v></c></row>)"
                 R"(<row r="2"><c r="A2"><v>2</v></c></row>)",
                 "",
                 {{5, {"1", "", "3"}}, {2, {"2"}}}},
        CellCase{"PrefixedNamespaceAsSomeWritersUseIt",
                 R"(<x:row xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"
                 R"( r="1"><x:c r="A1"><x:v>2.5</x:v></x:c></x:row>)",
                 "",
                 {{1, {"2.5"}}}}));

// The two sheets hold their values in different rows, so the row number shows which part was read
// and not just which name was reported.
TEST(WorkbookSheets, FirstInWorkbookOrderUnlessOneIsNamed)
{
    // The workbook lists "Summary" first although its part is numbered 2.
    std::vector<testing::ZipPart> parts =
        WorkbookParts({{"Profile", SheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
                       {"Summary", SheetXml(R"(<row r="4"><c r="B4"><v>2</v></c></row>)")}});
    // WorkbookParts lists sheets in the order given, so the workbook part is replaced to make the
    // order differ from the part numbers. The relationships stay as built: rId1 still leads to the
    // "Profile" part and rId2 to "Summary".
    for (testing::ZipPart& part : parts) {
        if (part.name == "xl/workbook.xml") {
            part.bytes = R"(<workbook xmlns:r="http://schemas.openxmlformats.org/)"
                         R"(officeDocument/2006/relationships"><sheets>)"
                         R"(<sheet name="Summary" sheetId="2" r:id="rId2"/>)"
                         R"(<sheet name="Profile" sheetId="1" r:id="rId1"/></sheets></workbook>)";
        }
    }
    const std::string bytes = ZipOf(parts);

    const TextTable first = ReadWorkbookSheet(bytes, {}, kFile);
    EXPECT_EQ(first.sheet, "Summary");
    // An assertion that stops the test, since the next line indexes the first row.
    ASSERT_EQ(first.rows.size(), 1U);
    EXPECT_EQ(first.rows[0].number, 4U);

    // A name that is asked for wins over the order, so the second sheet listed is read.
    const TextTable named = ReadWorkbookSheet(bytes, std::string("Profile"), kFile);
    EXPECT_EQ(named.sheet, "Profile");
    ASSERT_EQ(named.rows.size(), 1U);
    EXPECT_EQ(named.rows[0].cells, std::vector<std::string>{"1"});

    // Names are matched with their case, so "profile" does not find "Profile". The message lists
    // the sheets in workbook order, not in part order.
    EXPECT_EQ(Failure(bytes, std::string("profile")),
              R"("lab.xlsx" has no sheet "profile": its sheets are "Summary", "Profile")");
}

// A relationship target that starts with a slash is taken from the root of the archive; one
// without it is relative to the folder of the workbook part. Joining both to "xl/" would look for
// a part that does not exist.
TEST(WorkbookSheets, TargetsFromTheArchiveRoot)
{
    std::vector<testing::ZipPart> parts =
        WorkbookParts({{"Data", SheetXml(R"(<row r="1"><c r="A1"><v>7</v></c></row>)")}});
    // Relies on WorkbookParts putting the relationships last. If that order changes, this line
    // overwrites another part and the test no longer checks the target.
    parts.back().bytes = R"(<Relationships><Relationship Id="rId1" Type="worksheet")"
                         R"( Target="/xl/worksheets/sheet1.xml"/></Relationships>)";
    // at() throws on an empty table, which gtest reports as a failure, where plain indexing would
    // be undefined.
    EXPECT_EQ(ReadWorkbookSheet(ZipOf(parts), {}, kFile).rows.at(0).cells,
              std::vector<std::string>{"7"});
}

using FaultCase = testing::RefusalCase;

// Two lists of cases run through this suite, "Faults" for the workbook as a whole and "Cells" for
// single cells and rows. Their prefixes have to differ, since gtest builds the test names from
// them.
class WorkbookFaults : public ::testing::TestWithParam<FaultCase> {};

// The whole message is compared, not just a part of it, so a change of wording in the reader has
// to be made in these tables too.
TEST_P(WorkbookFaults, RefusedWithTheFileNamed)
{
    EXPECT_EQ(Failure(GetParam().bytes), GetParam().message);
}

// A ZIP archive keeps its directory at the end, so the first half still begins with the local
// header signature but has lost the list of its parts.
std::string Truncated()
{
    const std::string whole = OneSheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    return whole.substr(0, whole.size() / 2);
}

// One row over the limit: 10001 rows for a limit of 10000. The rows carry no numbers and are
// counted by their place. Each holds a value, because a row without one is left out of the table.
std::string TooManyRows()
{
    std::string rows;
    for (std::size_t row = 1; row <= kMaxTableRows + 1; ++row) {
        rows += "<row><c><v>" + std::to_string(row) + "</v></c></row>";
    }
    return OneSheet(rows);
}

// XFD is the last column, 24 * 676 + 6 * 26 + 4 = 16384. Sixty-four such rows make exactly 1048576
// cells, so the 65th is the first to go over. A hundred rows are far below the row limit, which
// therefore cannot be what refuses the sheet.
std::string FarColumnInEveryRow()
{
    // 100 rows of one value in column XFD: 1,638,400 cells once the blanks are counted.
    std::string rows;
    for (int row = 1; row <= 100; ++row) {
        rows += "<row><c r=\"XFD" + std::to_string(row) + "\"><v>1</v></c></row>";
    }
    return OneSheet(rows);
}

// One shared string of a MiB in each of 65 cells: 65 MiB of text from a sheet of a few KiB.
std::string LongStringInEveryCell()
{
    // Every cell points at shared string 0. Sixty-four cells would hold exactly 64 MiB, which is
    // still allowed; the 65th goes over.
    std::string rows;
    for (int row = 1; row <= 65; ++row) {
        rows += "<row><c t=\"s\"><v>0</v></c></row>";
    }
    // The string is 1048576 letters long, so the shared strings part stays far below the 64 MiB a
    // part may hold, and the refusal has to come from counting the text at each cell.
    return OneSheet(rows, "<si><t>" + std::string(std::size_t{1} << 20U, 'x') + "</t></si>");
}

// The opening shared by the messages about damaged workbooks. It is a std::string so that literals
// can be appended with +.
const std::string kCorrupt = R"("lab.xlsx" is a corrupt workbook: )";

// Byte strings that hold a NUL are built with an explicit length, as the literal would otherwise
// end at the first one: the 14 random bytes would be cut to 10. The OLE case pads its 8-byte
// signature to 512 bytes. MissingSheetPart picks entries 1 and 2 of WorkbookParts, so it depends
// on the workbook and its relationships standing there. XFE is one column past XFD, the last one
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Faults, WorkbookFaults,
    ::testing::Values(
        FaultCase{"OleCompoundFile",
                  std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'),
                  R"("lab.xlsx" is an encrypted workbook or an old .xls file: save it as an )"
                  "unprotected .xlsx or .ods workbook"},
        FaultCase{"TruncatedArchive", Truncated(), kCorrupt + "it is not a ZIP archive"},
        FaultCase{"RandomBytesAfterZipSignature",
                  std::string("PK\x03\x04\x9c\x17\xfe\x02\x88\x41\x00\x13\x7f\xee", 14),
                  kCorrupt + "it is not a ZIP archive"},
        FaultCase{"ZipWithoutWorkbook", ZipOf({{"word/document.xml", "<document/>"}}),
                  kCorrupt + "it has no xl/workbook.xml"},
        // An OpenDocument spreadsheet is a ZIP too, read by its own parts; a ZIP whose
        // mimetype names another kind is still no workbook.
        FaultCase{"OpenDocumentSpreadsheetWithoutSheets",
                  ZipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                         {"content.xml", "<office:document-content xmlns:office=\"urn:oasis:"
                                         "names:tc:opendocument:xmlns:office:1.0\"/>"}}),
                  kCorrupt + "content.xml holds no sheet"},
        FaultCase{"OpenDocumentText",
                  ZipOf({{"mimetype", "application/vnd.oasis.opendocument.text"},
                         {"content.xml", "<office:document-content/>"}}),
                  kCorrupt + "it has no xl/workbook.xml"},
        FaultCase{"NoSheetListed", ZipOf({{"xl/workbook.xml", "<workbook><sheets/></workbook>"}}),
                  kCorrupt + "xl/workbook.xml lists no sheet"},
        FaultCase{"SheetWithoutRelationship",
                  ZipOf({{"xl/workbook.xml", R"(<workbook><sheets><sheet name="S" r:id="rId1")"
                                             R"( xmlns:r="urn:r"/></sheets></workbook>)"}}),
                  kCorrupt + R"(sheet "S" has no part in xl/_rels/workbook.xml.rels)"},
        FaultCase{"MissingSheetPart",
                  ZipOf({WorkbookParts({{"S", ""}})[1], WorkbookParts({{"S", ""}})[2]}),
                  kCorrupt + "it has no xl/worksheets/sheet1.xml"},
        FaultCase{"MalformedSheetXml", OneSheet("<row><c><v>1</v></row>"),
                  kCorrupt + "xl/worksheets/sheet1.xml is not well-formed XML (line 1, cell A1: "
                             "mismatched tag)"},
        FaultCase{"SharedStringOutOfRange",
                  OneSheet(R"(<row><c t="s"><v>1</v></c></row>)", "<si><t>only</t></si>"),
                  kCorrupt + R"(xl/worksheets/sheet1.xml holds a shared string "1" that does )"
                             "not exist"},
        FaultCase{"BadCellReference", OneSheet(R"(<row><c r="5C"><v>1</v></c></row>)"),
                  kCorrupt + R"(xl/worksheets/sheet1.xml holds a cell reference "5C")"},
        FaultCase{"ColumnBeyondXFD", OneSheet(R"(<row><c r="XFE1"><v>1</v></c></row>)"),
                  kCorrupt + R"(xl/worksheets/sheet1.xml holds a cell reference "XFE1")"},
        FaultCase{"TooManyRows", TooManyRows(),
                  R"("lab.xlsx" holds more than 10000 rows in sheet "Data": a table takes at )"
                  "most 10000"},
        FaultCase{"BlanksFillingMemory", FarColumnInEveryRow(),
                  R"("lab.xlsx" holds more than 1048576 cells in sheet "Data", counting the )"
                  "empty ones between values"},
        FaultCase{"SharedStringCopiedIntoEveryCell", LongStringInEveryCell(),
                  R"("lab.xlsx" holds more than 64 MiB of text in sheet "Data": a sheet's cells )"
                  "may hold at most 64 MiB, a shared string counted at every cell that uses it"}));

// Cells that a plain reading would take wrongly without a word: each refused with the cell
// or row named, since a value dropped or doubled moves every slice after it.
const std::string kNoResult = ": a formula with no stored result: open the file in a spreadsheet "
                              "program and save it, so that the results are stored";
// This and the next constant are built from kCorrupt and must stay below it: namespace-scope
// objects in one file are initialized from top to bottom.
const std::string kNotWellFormed = kCorrupt + "xl/worksheets/sheet1.xml is not well-formed XML ";
const std::string kSheetHolds = kCorrupt + "xl/worksheets/sheet1.xml holds ";

// The cell named in a message is worked out even where the file gives no reference: after Z4 comes
// AA4, and after AZ2 comes BA2. A repeat is found the same way. In RowNumberTwiceOnceByItsPlace
// the unnumbered row follows row 4 and so becomes a second row 5, and in CellTwiceOnceByItsPlace
// the cell after A5 becomes a second B5. The raw NUL is appended as a char, since inside a literal
// it would end the string.
INSTANTIATE_TEST_SUITE_P(
    Cells, WorkbookFaults,
    ::testing::Values(
        FaultCase{"FormulaWithoutStoredResult",
                  OneSheet(R"(<row r="6"><c r="A6"><v>6</v></c><c r="B6"><v>0.1</v></c></row>)"
                           R"(<row r="7"><c r="A7"><v>7</v></c><c r="B7"><f>A7*2</f></c></row>)"
                           R"(<row r="8"><c r="A8"><v>8</v></c><c r="B8"><v>0.3</v></c></row>)"),
                  R"("lab.xlsx", sheet "Data", cell B7)" + kNoResult},
        FaultCase{"SharedFormulaWithoutStoredResult",
                  OneSheet(R"(<row r="7"><c r="B7"><f t="shared" ref="B7:B8" si="0">A7*2</f>)"
                           R"(<v>14</v></c></row><row r="8"><c r="B8"><f t="shared" si="0"/>)"
                           R"(</c></row>)"),
                  R"("lab.xlsx", sheet "Data", cell B8)" + kNoResult},
        FaultCase{"FormulaWithoutReferenceAfterColumnZ",
                  OneSheet(R"(<row r="3"><c r="A3"><v>1</v></c></row>)"
                           R"(<row><c r="Z4"><v>2</v></c><c><f>Z4</f></c></row>)"),
                  R"("lab.xlsx", sheet "Data", cell AA4)" + kNoResult},
        FaultCase{"FormulaWithoutReferenceAfterColumnAZ",
                  OneSheet(R"(<row r="2"><c r="AZ2"><v>2</v></c><c t="str"><f>AZ2</f></c></row>)"),
                  R"("lab.xlsx", sheet "Data", cell BA2)" + kNoResult},
        FaultCase{
            "NulInAValue",
            OneSheet(std::string(R"(<row r="7"><c r="C7"><v>0.3)") + '\0' + "5</v></c></row>"),
            kNotWellFormed + "(line 1, cell C7: not well-formed (invalid token))"},
        FaultCase{"NulInAnInlineString",
                  OneSheet(R"(<row r="2"><c r="A2"><v>1</v></c><c r="B2" t="inlineStr">)"
                           R"(<is><t>0.3&#0;5</t></is></c></row>)"),
                  kNotWellFormed + "(line 1, cell B2: reference to invalid character number)"},
        // The shared strings are read before any cell that uses them: the part is named.
        FaultCase{"NulInASharedString",
                  OneSheet(R"(<row r="2"><c r="B2" t="s"><v>0</v></c></row>)",
                           "<si><t>0.3&#0;5</t></si>"),
                  kCorrupt + "xl/sharedStrings.xml is not well-formed XML (line 1: reference to "
                             "invalid character number)"},
        FaultCase{"RowNumberTwice",
                  OneSheet(R"(<row r="4"><c r="A4"><v>1</v></c></row>)"
                           R"(<row r="5"><c r="A5"><v>2</v></c></row>)"
                           R"(<row r="5"><c r="A5"><v>3</v></c></row>)"),
                  kSheetHolds + "row 5 twice"},
        FaultCase{"RowNumberTwiceOnceByItsPlace",
                  OneSheet(R"(<row r="5"><c r="A5"><v>1</v></c></row>)"
                           R"(<row r="4"><c r="A4"><v>2</v></c></row><row><c><v>3</v></c></row>)"),
                  kSheetHolds + "row 5 twice"},
        FaultCase{"CellTwice",
                  OneSheet(R"(<row r="5"><c r="A5"><v>1</v></c><c r="A5"><v>2</v></c></row>)"),
                  kSheetHolds + "cell A5 twice"},
        FaultCase{"CellTwiceOnceByItsPlace",
                  OneSheet(R"(<row r="5"><c r="B5"><v>1</v></c><c r="A5"><v>2</v></c>)"
                           R"(<c><v>3</v></c></row>)"),
                  kSheetHolds + "cell B5 twice"}));

// Covers a part that openly states a size above the limit and one that hides it, because the two
// are caught in different ways and end in different messages.
TEST(WorkbookParts, InflatedSizeIsBounded)
{
    const std::string tooLarge =
        R"("lab.xlsx" holds a part larger than 64 MiB (xl/workbook.xml): a workbook's part )"
        "may hold at most 64 MiB";
    // One byte above the limit, in fact and as stated, so the message is about the size and not
    // about damage.
    EXPECT_EQ(Failure(testing::ZipWithStatedSize("xl/workbook.xml", kMaxWorkbookPartBytes + 1,
                                                 kMaxWorkbookPartBytes + 1)),
              tooLarge);
    // Headers that understate the size are not believed: the part is never inflated beyond
    // what they state, and what is cut short there is damaged.
    const std::string lying =
        Failure(testing::ZipWithStatedSize("xl/workbook.xml", kMaxWorkbookPartBytes + 1, 1000));
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the prefix. How it goes on is left open, and the whole message is printed when the
    // check fails.
    EXPECT_EQ(lying.rfind(kCorrupt + "xl/workbook.xml", 0), 0U) << lying;
}

// Shared strings parts of millions of tiny items, as a script may write them: each is held in
// proportion to its bytes, within three times the part, and the sheet still finds its text.
struct ManyItemsCase {
    // Becomes the end of the test's name through the function given at the instantiation, so it
    // may hold only characters gtest allows there.
    const char* name;
    std::string item; // repeated to fill the part
    std::string text; // each item's text
};

void PrintTo(const ManyItemsCase& c, std::ostream* out)
{
    *out << c.name;
}

class ManySharedStrings : public ::testing::TestWithParam<ManyItemsCase> {};

// Fills a part with copies of one item and adds a last item with a known text. The strings are
// first read on their own, to check their number and the memory they hold, and then through the
// sheet, to check that indexes at both ends still lead to the right text.
TEST_P(ManySharedStrings, HeldWithinThreeTimesTheirPart)
{
    const std::string& item = GetParam().item;
    // About 8 MiB of items whatever their length: "<si/>" has 5 bytes and is repeated 1677721
    // times, "<si><t>x</t></si>" has 17 and is repeated 493447 times.
    const std::size_t count = (std::size_t{8} << 20U) / item.size();
    std::string items;
    items.reserve(count * item.size() + 20);
    for (std::size_t i = 0; i < count; ++i) {
        items += item;
    }
    // The copies take indexes 0 to count - 1, so this one has index `count`. It is found only if
    // every item before it was counted, the empty ones too.
    items += "<si><t>0.513</t></si>";
    const std::string part = SharedStringsXml(items);
    // A1 uses the last item and B1 the first, so the row reads as "0.513" followed by the text of
    // the repeated item.
    const std::string bytes = ZipOf(WorkbookParts(
        {{"Data", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + std::to_string(count) +
                           "</v></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>")}},
        part));

    // The part is read here without a sheet, because the table that ReadWorkbookSheet returns does
    // not tell how much memory the strings took.
    ZipArchive archive(bytes, kFile);
    const SharedStrings strings = ReadSharedStrings(archive, "xl/sharedStrings.xml", kFile);
    ASSERT_EQ(strings.Size(), count + 1);
    // The bound is taken on the XML before compression. The archive is no measure, as millions of
    // equal items shrink to very little.
    EXPECT_LE(strings.HeldBytes(), 3 * part.size());
    // The last of the copies, where an error in stepping from item to item would have added up.
    EXPECT_EQ(strings.At(count - 1), GetParam().text);

    // An empty last cell is dropped, as a blank one is.
    std::vector<std::string> cells{"0.513", GetParam().text};
    // For "<si/>" the expected row is just {"0.513"}; for the rich runs it stays {"0.513", "a"}.
    if (cells.back().empty()) {
        cells.pop_back();
    }
    const TextTable table = ReadWorkbookSheet(bytes, {}, kFile);
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.rows[0].cells, cells);
}

// The shortest items are the hardest for the memory bound: "<si/>" leaves room for 15 bytes held
// per string, whatever bookkeeping a string needs. The last argument names the tests after their
// case instead of by index.
INSTANTIATE_TEST_SUITE_P(
    Items, ManySharedStrings,
    ::testing::Values(ManyItemsCase{"EmptyElement", "<si/>", ""},
                      ManyItemsCase{"EmptyText", "<si><t/></si>", ""},
                      ManyItemsCase{"OneLetter", "<si><t>x</t></si>", "x"},
                      ManyItemsCase{"EmptyRichRuns", "<si><r><t>a</t></r><r><t/></r></si>", "a"}),
    [](const auto& test) { return std::string(test.param.name); });

struct SignatureCase {
    const char* name;
    // The start of a file, which may be shorter than the signature or empty.
    std::string firstBytes;
    // True also for a kind of file that the workbook reader goes on to refuse.
    bool workbook;
};

void PrintTo(const SignatureCase& c, std::ostream* out)
{
    *out << c.name;
}

class WorkbookSignatures : public ::testing::TestWithParam<SignatureCase> {};

// Only the first bytes are looked at, so a true answer does not mean the file will read.
TEST_P(WorkbookSignatures, ChooseTheReader)
{
    EXPECT_EQ(LooksLikeWorkbook(GetParam().firstBytes), GetParam().workbook);
}

// An OLE compound file counts as a workbook so that the reader can answer with its message about
// encrypted and old .xls files, rather than the bytes being taken for delimited text. "PK"
// followed by 5 and 6 is the end record with which an archive without entries begins, and it does
// not count. The lengths are explicit because the first case ends in a NUL.
INSTANTIATE_TEST_SUITE_P(
    FirstBytes, WorkbookSignatures,
    ::testing::Values(SignatureCase{"ZipLocalHeader", std::string("PK\x03\x04\x14\x00", 6), true},
                      SignatureCase{"OleCompoundFile",
                                    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), true},
                      SignatureCase{"EmptyZip", std::string("PK\x05\x06", 4), false},
                      SignatureCase{"ShortOfTheSignature", "PK", false},
                      SignatureCase{"DelimitedText", "depth;value\n0.5;0.513\n", false},
                      SignatureCase{"Nothing", "", false}));

} // namespace
} // namespace tavrel
