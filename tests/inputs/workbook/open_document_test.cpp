// Reading a sheet from OpenDocument spreadsheets built part by part: what each kind of cell
// reads as (the stored value, never the displayed text), where repeated rows and cells land,
// which sheet is taken when some are hidden, and every refusal naming the file.
#include "expected_rows.h"
#include "workbook_sheet.h"

#include "refusal_case.h"
#include "run_error.h"
#include "text_table.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tavrel {
namespace {

using testing::OpenDocumentParts;
using testing::OpenDocumentTable;
using testing::OpenDocumentTableStyle;
using testing::ZipOf;

// The workbooks are built in memory. This name is passed along with their bytes and comes back
// quoted in the expected messages.
constexpr const char* kFile = "lab.ods";

// Wraps the given row elements in a package with the single sheet "Data", the name that the
// expected refusals quote.
std::string OneTable(const std::string& rows)
{
    return ZipOf(OpenDocumentParts(OpenDocumentTable("Data", rows)));
}

// The trailing rows and columns a spreadsheet program writes after the last value.
const std::string kEmptyRest =
    R"(<table:table-row table:number-rows-repeated="1048570">)"
    R"(<table:table-cell table:number-columns-repeated="1024"/></table:table-row>)";

// Returns the refusal met when reading the bytes under kFile. With no sheet given, the choice of
// sheet is left to the reader, so refusals about that choice can be tested too.
std::string Failure(const std::string& bytes, const std::optional<std::string>& sheet = {})
{
    return testing::RefusalOf(bytes, sheet, kFile);
}

// The expected rows carry their own numbers, counted from 1, because empty rows are left out of
// the table: a sheet that starts with three empty rows has 4 as its first number.
struct OdsCase {
    const char* name;
    std::string rows; // the table's rows
    std::vector<TableRow> expected;
};

// Prints the name alone, so a failing case is not reported with all its XML.
void PrintTo(const OdsCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds no state and only carries the parameter. GoogleTest registers these cases under the prefix
// Kinds, which keeps them apart from the plain test of the same name below.
class OpenDocumentCells : public ::testing::TestWithParam<OdsCase> {};

TEST_P(OpenDocumentCells, ReadAsStoredWhereTheSheetShowsThem)
{
    const OdsCase& c = GetParam();
    // Each case gets the empty rest appended: 1048570 rows of 1024 cells, over a thousand million
    // in all. They must add no rows to the result and must not count towards the limits of 10000
    // rows and 1048576 cells.
    const TextTable table = ReadWorkbookSheet(OneTable(c.rows + kEmptyRest), {}, kFile);
    EXPECT_EQ(table.sheet, "Data");
    // A wrong row count ends only the helper, not this test, so anything added after this call
    // would still run.
    testing::ExpectRows(table, c.expected);
}

// Stored numbers keep their spelling, so 1.5E-3 is not rewritten as 0.0015. A formula in error is
// the exception to reading the stored value: its cell stores 0, but the text #DIV/0! is what has
// to come back. A stored empty string counts as a result and reads as an empty cell. In the
// repeats case three empty rows are counted first, so the repeated row lands on 4 and 5; its two
// leading empty cells are kept and the 1020 trailing ones dropped.
INSTANTIATE_TEST_SUITE_P(
    Kinds, OpenDocumentCells,
    ::testing::Values(
        // The displayed text is rounded, or written with the decimal comma of the locale.
        OdsCase{"NumbersByTheirStoredValue",
                R"(<table:table-row><table:table-cell office:value-type="float")"
                R"( office:value="0.513" calcext:value-type="float"><text:p>0,51</text:p>)"
                R"(</table:table-cell><table:table-cell office:value-type="float")"
                R"( office:value="1.5E-3"><text:p>0.0015</text:p></table:table-cell>)"
                R"(<table:table-cell office:value-type="percentage" office:value="0.05">)"
                R"(<text:p>5%</text:p></table:table-cell><table:table-cell)"
                R"( office:value-type="currency" office:currency="EUR" office:value="12.5">)"
                R"(<text:p>12,50 €</text:p></table:table-cell></table:table-row>)",
                {{1, {"0.513", "1.5E-3", "0.05", "12.5"}}}},
        OdsCase{"DatesTimesAndBooleansByTheirStoredAttributes",
                R"(<table:table-row><table:table-cell office:value-type="date")"
                R"( office:date-value="2024-01-31"><text:p>31.01.24</text:p></table:table-cell>)"
                R"(<table:table-cell office:value-type="time" office:time-value="PT10H30M00S">)"
                R"(<text:p>10:30</text:p></table:table-cell><table:table-cell)"
                R"( office:value-type="boolean" office:boolean-value="true"><text:p>WAHR)"
                R"(</text:p></table:table-cell><table:table-cell office:value-type="boolean")"
                R"( office:boolean-value="false"><text:p>FALSCH</text:p></table:table-cell>)"
                R"(</table:table-row>)",
                {{1, {"2024-01-31", "PT10H30M00S", "TRUE", "FALSE"}}}},
        OdsCase{
            "TextAsShown",
            // Spaces kept as elements, runs of white space in the XML collapsed, formatted
            // spans joined, paragraphs on lines of their own; a comment is not shown.
            R"(<table:table-row><table:table-cell office:value-type="string"><text:p>)"
            R"(Cl<text:s/>(mass<text:s text:c="2"/><text:span text:style-name="T1">%)</text:span>)"
            R"(</text:p></table:table-cell><table:table-cell office:value-type="string">)"
            R"(<office:annotation><dc:creator>lab</dc:creator><text:p>checked</text:p>)"
            R"(</office:annotation><text:p>  depth)"
            "\n    (mm) </text:p><text:p>from<text:tab/>face<text:line-break/>A</text:p>"
            R"(</table:table-cell><table:table-cell office:value-type="string"><text:p>)"
            R"(<text:s/>0.513</text:p></table:table-cell></table:table-row>)",
            {{1, {"Cl (mass  %)", "depth (mm)\nfrom\tface\nA", " 0.513"}}}},
        OdsCase{"FormulasByTheirStoredResults",
                R"(<table:table-row><table:table-cell table:formula="of:=[.B1]*2")"
                R"( office:value-type="float" office:value="1.026"><text:p>1,03</text:p>)"
                R"(</table:table-cell><table:table-cell table:formula="of:=&quot;x&quot;")"
                R"( office:value-type="string" office:string-value="x"><text:p>x</text:p>)"
                R"(</table:table-cell><table:table-cell table:formula="of:=1/0")"
                R"( office:value-type="float" office:value="0" calcext:value-type="error">)"
                R"(<text:p>#DIV/0!</text:p></table:table-cell><table:table-cell)"
                R"( table:formula="of:=&quot;&quot;" office:value-type="string")"
                R"( office:string-value=""/><table:table-cell office:value-type="float")"
                R"( office:value="2"/></table:table-row>)",
                {{1, {"1.026", "x", "#DIV/0!", "", "2"}}}},
        // Empty rows and cells repeated cost nothing and only count; a value repeated is
        // copied into every row and column it covers, each row under its own number.
        OdsCase{"RepeatsCountedAndValuesCopied",
                R"(<table:table-row table:number-rows-repeated="3">)"
                R"(<table:table-cell table:number-columns-repeated="16384"/></table:table-row>)"
                R"(<table:table-row table:number-rows-repeated="2">)"
                R"(<table:table-cell table:number-columns-repeated="2"/>)"
                R"(<table:table-cell table:number-columns-repeated="2" office:value-type="float")"
                R"( office:value="7"/><table:table-cell table:number-columns-repeated="1020"/>)"
                R"(</table:table-row><table:table-row table:style-name="ro1"><table:table-cell)"
                R"( office:value-type="float" office:value="8"/></table:table-row>)",
                {{4, {"", "", "7", "7"}}, {5, {"", "", "7", "7"}}, {6, {"8"}}}},
        // A merged cell covers the cells beside it; they keep their columns, and a value kept
        // under the merge is read as the other cells are.
        OdsCase{"CoveredCellsKeepTheirColumns",
                R"(<table:table-row><table:table-cell table:number-columns-spanned="2")"
                R"( office:value-type="string"><text:p>Depth</text:p></table:table-cell>)"
                R"(<table:covered-table-cell/><table:table-cell office:value-type="string">)"
                R"(<text:p>Cl</text:p></table:table-cell></table:table-row><table:table-row>)"
                R"(<table:table-cell office:value-type="float" office:value="1"/>)"
                R"(<table:covered-table-cell office:value-type="float" office:value="2"/>)"
                R"(<table:table-cell office:value-type="float" office:value="3"/>)"
                R"(</table:table-row>)",
                {{1, {"Depth", "", "Cl"}}, {2, {"1", "2", "3"}}}},
        OdsCase{"RowsInHeaderRowsAndGroups",
                R"(<table:table-header-rows><table:table-row><table:table-cell)"
                R"( office:value-type="string"><text:p>Cl</text:p></table:table-cell>)"
                R"(</table:table-row></table:table-header-rows><table:table-row-group>)"
                R"(<table:table-row><table:table-cell office:value-type="float")"
                R"( office:value="0.5"/></table:table-row></table:table-row-group>)",
                {{1, {"Cl"}}, {2, {"0.5"}}}},
        // A cell with no type is text where it shows some; a style alone is no value.
        OdsCase{"UntypedCells",
                R"(<table:table-row><table:table-cell table:style-name="ce1"/>)"
                R"(<table:table-cell><text:p>0.25</text:p></table:table-cell></table:table-row>)",
                {{1, {"", "0.25"}}}}),
    [](const auto& test) { return std::string(test.param.name); });

// The same sheet saved as .xlsx and as .ods reads as the same table.
TEST(OpenDocumentCells, ReadAsTheSameSheetInAnExcelWorkbook)
{
    // Cells of type s hold an index into the shared strings, so 0 is "Depth (mm)" and 1 is "Cl".
    // Row 2 and column B are simply absent here, as each row and cell states its own address.
    const std::string xlsx = ZipOf(testing::WorkbookParts(
        {{"Profile", testing::SheetXml(R"(<row r="1"><c r="A1" t="s"><v>0</v></c>)"
                                       R"(<c r="C1" t="s"><v>1</v></c></row>)"
                                       R"(<row r="3"><c r="A3"><v>0.5</v></c>)"
                                       R"(<c r="C3"><v>0.513</v></c></row>)"
                                       R"(<row r="4"><c r="A4"><v>1.5</v></c>)"
                                       R"(<c r="C4"><f>C3*0.6</f><v>0.3078</v></c></row>)")}},
        testing::SharedStringsXml("<si><t>Depth (mm)</t></si><si><t>Cl</t></si>")));
    // Rows and cells have no addresses here and are placed by counting, so the empty row 2 and the
    // empty cells of column B have to be written out. Dropping the empty row would move 0.5 from
    // row 3 to row 2. The displayed texts use a decimal comma and two digits, so reading them
    // instead of the stored values would break the match.
    const std::string ods = ZipOf(OpenDocumentParts(OpenDocumentTable(
        "Profile",
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>Depth (mm))"
        R"(</text:p></table:table-cell><table:table-cell/><table:table-cell)"
        R"( office:value-type="string"><text:p>Cl</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row><table:table-cell table:number-columns-repeated="3"/>)"
        R"(</table:table-row><table:table-row><table:table-cell office:value-type="float")"
        R"( office:value="0.5"><text:p>0,5</text:p></table:table-cell><table:table-cell/>)"
        R"(<table:table-cell office:value-type="float" office:value="0.513"><text:p>0,51)"
        R"(</text:p></table:table-cell></table:table-row><table:table-row><table:table-cell)"
        R"( office:value-type="float" office:value="1.5"><text:p>1,5</text:p>)"
        R"(</table:table-cell><table:table-cell/><table:table-cell table:formula="of:=[.C3]*0.6")"
        R"( office:value-type="float" office:value="0.3078"><text:p>0,31</text:p>)"
        R"(</table:table-cell></table:table-row>)" +
            kEmptyRest)));
    const TextTable fromXlsx = ReadWorkbookSheet(xlsx, {}, "lab.xlsx");
    const TextTable fromOds = ReadWorkbookSheet(ods, {}, kFile);
    EXPECT_EQ(fromOds.sheet, fromXlsx.sheet);
    // Has to hold before the loop, which indexes both tables with the one counter.
    ASSERT_EQ(fromOds.rows.size(), fromXlsx.rows.size());
    for (std::size_t i = 0; i < fromXlsx.rows.size(); ++i) {
        // Comparing numbers as well as cells checks the gap: both tables go from row 1 to row 3,
        // then to row 4.
        EXPECT_EQ(fromOds.rows[i].number, fromXlsx.rows[i].number) << "row " << i;
        EXPECT_EQ(fromOds.rows[i].cells, fromXlsx.rows[i].cells) << "row " << i;
    }
}

using OdsFault = testing::RefusalCase;

// Each case brings a finished package and the full message expected for it, so a change of wording
// in the reader shows up here.
class OpenDocumentFaults : public ::testing::TestWithParam<OdsFault> {};

TEST_P(OpenDocumentFaults, RefusedWithTheFileNamed)
{
    // No sheet is named, so the fault has to be met on the way to the default sheet or while
    // reading it.
    EXPECT_EQ(Failure(GetParam().bytes), GetParam().message);
}

// Builds a row with one number. The first argument is pasted straight after the element name, so
// it must be empty or start with a space, as in ' table:number-rows-repeated="2"'. Neither
// argument is escaped.
std::string FloatRow(const std::string& repeated, const std::string& value)
{
    return R"(<table:table-row)" + repeated + R"(><table:table-cell office:value-type="float")" +
           R"( office:value=")" + value + R"("/></table:table-row>)";
}

// Builds a package whose manifest lists content.xml as encrypted and whose content is unreadable
// bytes. The expected message speaks of a password, so the reader must not report the content as
// malformed XML instead.
std::string Encrypted()
{
    std::vector<testing::ZipPart> parts = OpenDocumentParts(OpenDocumentTable("Data", ""));
    // Relies on the order in which OpenDocumentParts returns its parts: the manifest at 1 and
    // content.xml at 2. A change of that order would overwrite the wrong part.
    parts[1].bytes =
        R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
        R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml")"
        R"( manifest:size="3120"><manifest:encryption-data manifest:checksum-type="SHA1/1K")"
        R"( manifest:checksum="x"/></manifest:file-entry></manifest:manifest>)";
    // The length is given because the bytes include a zero; without it the string would end after
    // the first four.
    parts[2].bytes = std::string("\x8f\x03\xa1\x7c\x00\xff", 6); // ciphertext, no XML
    return ZipOf(parts);
}

// Starts the messages about packages that break the format. Refusals over size, a password or a
// missing formula result do not use it, as those files are not corrupt.
const std::string kCorrupt = R"("lab.ods" is a corrupt workbook: )";

// The sizes sit just past the limits. Repeating rows 9999 and 2 times gives 10001, one over 10000.
// 100 rows of 10486 cells give 1048600, over 1048576, where 10485 would still fit. 70000000 spaces
// exceed 64 MiB, which is 67108864 bytes, and 65 rows of 1024 cells with 1024 characters make 65
// MiB while staying within the row and cell limits. A value after 26 empty cells is in AA, and one
// after 16384 is past XFD. A number formula that shows 1 but stores no value counts as having no
// result.
INSTANTIATE_TEST_SUITE_P(
    Faults, OpenDocumentFaults,
    ::testing::Values(
        // The row is the sheet's own: the repeated rows above it are counted.
        OdsFault{"FormulaWithoutStoredResult",
                 OneTable(R"(<table:table-row table:number-rows-repeated="5">)"
                          R"(<table:table-cell/></table:table-row><table:table-row>)"
                          R"(<table:table-cell office:value-type="float" office:value="6"/>)"
                          R"(<table:table-cell table:formula="of:=[.A6]*2"/></table:table-row>)"),
                 R"("lab.ods", sheet "Data", cell B6: a formula with no stored result: open )"
                 "the file in a spreadsheet program and save it, so that the results are stored"},
        OdsFault{"NumberFormulaWithoutItsNumber",
                 OneTable(R"(<table:table-row><table:table-cell table:number-columns-repeated=)"
                          R"("26"/><table:table-cell table:formula="of:=1")"
                          R"( office:value-type="float"><text:p>1</text:p></table:table-cell>)"
                          R"(</table:table-row>)"),
                 R"("lab.ods", sheet "Data", cell AA1: a formula with no stored result: open )"
                 "the file in a spreadsheet program and save it, so that the results are stored"},
        OdsFault{"ValueRepeatedBeyondTheRowsATableTakes",
                 OneTable(FloatRow(R"( table:number-rows-repeated="9999")", "1") +
                          FloatRow(R"( table:number-rows-repeated="2")", "2")),
                 R"("lab.ods" holds more than 10000 rows in sheet "Data": a table takes at )"
                 "most 10000"},
        OdsFault{"ValueRepeatedBeyondTheCellsATableTakes",
                 OneTable(R"(<table:table-row table:number-rows-repeated="100">)"
                          R"(<table:table-cell table:number-columns-repeated="10486")"
                          R"( office:value-type="float" office:value="1"/></table:table-row>)"),
                 R"("lab.ods" holds more than 1048576 cells in sheet "Data", counting the )"
                 "empty ones between values"},
        OdsFault{"SpacesBeyondTheTextASheetHolds",
                 OneTable(R"(<table:table-row><table:table-cell office:value-type="string">)"
                          R"(<text:p>x<text:s text:c="70000000"/></text:p></table:table-cell>)"
                          R"(</table:table-row>)"),
                 R"("lab.ods" holds more than 64 MiB of text in sheet "Data": a sheet's cells )"
                 "may hold at most 64 MiB, a shared string counted at every cell that uses it"},
        OdsFault{"TextRepeatedBeyondTheTextASheetHolds",
                 OneTable(R"(<table:table-row table:number-rows-repeated="65">)"
                          R"(<table:table-cell table:number-columns-repeated="1024")"
                          R"( office:value-type="string"><text:p>)" +
                          std::string(1024, 'x') +
                          "</text:p></table:table-cell></table:table-row>"),
                 R"("lab.ods" holds more than 64 MiB of text in sheet "Data": a sheet's cells )"
                 "may hold at most 64 MiB, a shared string counted at every cell that uses it"},
        OdsFault{"ValueBeyondTheLastColumn",
                 OneTable(R"(<table:table-row table:number-rows-repeated="2"><table:table-cell/>)"
                          R"(</table:table-row><table:table-row><table:table-cell)"
                          R"( table:number-columns-repeated="16384"/><table:table-cell)"
                          R"( office:value-type="float" office:value="1"/></table:table-row>)"),
                 R"("lab.ods", sheet "Data", row 3: a value beyond column XFD, the last a sheet )"
                 "may have"},
        OdsFault{"RepeatCountNotANumber",
                 OneTable(R"(<table:table-row table:number-rows-repeated="-1"/>)"),
                 kCorrupt + R"(content.xml holds a repeat count "-1")"},
        OdsFault{"PasswordProtected", Encrypted(),
                 R"("lab.ods" is a password-protected spreadsheet: save it again without a )"
                 "password, or save its sheet as CSV"},
        OdsFault{"NoSheet", ZipOf(OpenDocumentParts("")), kCorrupt + "content.xml holds no sheet"},
        OdsFault{"MalformedCell",
                 OneTable(R"(<table:table-row><table:table-cell/><table:table-cell)"
                          R"( office:value-type="float" office:value="1"></table:table-row>)"),
                 kCorrupt + "content.xml is not well-formed XML (line 1, cell B1: mismatched tag)"},
        // A package without its mimetype entry is still known by its content.
        OdsFault{"WithoutMimetypeEntry",
                 ZipOf({OpenDocumentParts("")[1], OpenDocumentParts("")[2]}),
                 kCorrupt + "content.xml holds no sheet"}),
    [](const auto& test) { return std::string(test.param.name); });

// Sheets hidden from the tabs, by their table style in content.xml or styles.xml, directly or
// through the style it is based on: passed over unless named.
std::string WithHiddenSheets()
{
    // Gives each sheet a different number, 1 to 4, so the cell that comes back proves which sheet
    // was read and not just which name was reported.
    const auto value = [](const char* v) { return FloatRow("", v); };
    // A hidden sheet comes first, so taking simply the first table would be caught. "Notes" is
    // given no style and must count as visible.
    const std::string tables = OpenDocumentTable("Old", value("1"), "ta-hidden") +
                               OpenDocumentTable("Profile", value("2"), "ta1") +
                               OpenDocumentTable("Scratch", value("3"), "ta-based") +
                               OpenDocumentTable("Notes", value("4"));
    // The style "ta-based" says nothing itself about being shown. It is hidden only through its
    // parent "Hidden tables", which is passed separately below and not among these automatic
    // styles, so the reader has to follow the link from one set to the other.
    const std::string automatic = OpenDocumentTableStyle("ta-hidden", false) +
                                  OpenDocumentTableStyle("ta1", true) +
                                  R"(<style:style style:name="ta-based" style:family="table")"
                                  R"( style:parent-style-name="Hidden tables"/>)";
    return ZipOf(
        OpenDocumentParts(tables, automatic, OpenDocumentTableStyle("Hidden tables", false)));
}

TEST(OpenDocumentSheets, HiddenOnesPassedOverUnlessNamed)
{
    const std::string bytes = WithHiddenSheets();
    // With no name given, the first visible sheet is taken: "Profile", the second of the four.
    const TextTable first = ReadWorkbookSheet(bytes, {}, kFile);
    EXPECT_EQ(first.sheet, "Profile");
    ASSERT_EQ(first.rows.size(), 1U);
    EXPECT_EQ(first.rows[0].cells, std::vector<std::string>{"2"});

    // Naming a hidden sheet is enough to read it; no other option is needed.
    const TextTable named = ReadWorkbookSheet(bytes, std::string("Scratch"), kFile);
    EXPECT_EQ(named.sheet, "Scratch");
    ASSERT_EQ(named.rows.size(), 1U);
    EXPECT_EQ(named.rows[0].cells, std::vector<std::string>{"3"});

    // The names leave out hidden sheets, while the tabs cover all four in file order with a flag,
    // so an index into one list does not fit the other: "Notes" is 1 here and 3 among the tabs.
    EXPECT_EQ(WorkbookSheetNames(bytes, kFile), (std::vector<std::string>{"Profile", "Notes"}));
    const std::vector<SheetTab> tabs = WorkbookSheetTabs(bytes, kFile);
    ASSERT_EQ(tabs.size(), 4U);
    EXPECT_TRUE(tabs[0].hidden);
    EXPECT_FALSE(tabs[1].hidden);
    EXPECT_TRUE(tabs[2].hidden);
    EXPECT_FALSE(tabs[3].hidden);

    // Sheet names are matched by case, so "profile" does not find "Profile". The message lists the
    // visible sheets first and the hidden ones after them, not in file order.
    EXPECT_EQ(Failure(bytes, std::string("profile")),
              R"("lab.ods" has no sheet "profile": its sheets are "Profile", "Notes", and )"
              R"(hidden "Old", "Scratch")");
}

TEST(OpenDocumentSheets, OnlyHiddenOnesAreReadByName)
{
    // Both sheets share one hidden style and the same row, so they differ in name only.
    const auto table = [](const char* name) {
        return OpenDocumentTable(name, FloatRow("", "1"), "ta-hidden");
    };
    const std::string bytes = ZipOf(
        OpenDocumentParts(table("A") + table("B"), OpenDocumentTableStyle("ta-hidden", false)));
    // The reader does not fall back on a hidden sheet when there is no visible one. It refuses and
    // lists the names that could be asked for.
    EXPECT_EQ(Failure(bytes), R"("lab.ods" has hidden sheets only ("A", "B"): name the one )"
                              "to read with --sheet");
    EXPECT_EQ(ReadWorkbookSheet(bytes, std::string("B"), kFile).sheet, "B");
    // Having no visible sheet is an empty list here, not a refusal, so a caller has to expect a
    // workbook with no names.
    EXPECT_EQ(WorkbookSheetNames(bytes, kFile), std::vector<std::string>{});
    // With nothing visible to list first, the message takes another form than for a mix of visible
    // and hidden sheets.
    EXPECT_EQ(Failure(bytes, std::string("C")),
              R"("lab.ods" has no sheet "C": its sheets are all hidden: "A", "B")");
}

// Excel marks a hidden sheet, and one hidden beyond the user's reach, in xl/workbook.xml.
TEST(WorkbookHiddenSheets, PassedOverUnlessNamed)
{
    // Built once with a different number in each sheet; only the workbook part is replaced
    // afterwards.
    std::vector<testing::ZipPart> parts = testing::WorkbookParts(
        {{"Old", testing::SheetXml(R"(<row r="1"><c r="A1"><v>1</v></c></row>)")},
         {"Macro", testing::SheetXml(R"(<row r="1"><c r="A1"><v>2</v></c></row>)")},
         {"Profile", testing::SheetXml(R"(<row r="1"><c r="A1"><v>3</v></c></row>)")}});
    // Rewrites xl/workbook.xml in the shared parts and packs them again. Each call sets all three
    // states, so nothing carries over from the call before. The ids rId1 to rId3 must agree with
    // the relationships that WorkbookParts wrote for the sheets in the same order, or a name would
    // lead to another sheet's cells.
    const auto workbook = [&parts](const char* oldState, const char* macroState,
                                   const char* profileState) {
        for (testing::ZipPart& part : parts) {
            if (part.name == "xl/workbook.xml") {
                part.bytes =
                    std::string(R"(<workbook xmlns:r="http://schemas.openxmlformats.org/)") +
                    R"(officeDocument/2006/relationships"><sheets>)" +
                    R"(<sheet name="Old" sheetId="1" r:id="rId1" state=")" + oldState + "\"/>" +
                    R"(<sheet name="Macro" sheetId="2" r:id="rId2" state=")" + macroState + "\"/>" +
                    R"(<sheet name="Profile" sheetId="3" r:id="rId3" state=")" + profileState +
                    "\"/></sheets></workbook>";
            }
        }
        // Returns a new archive as a string of its own, so the workbook kept in bytes is not
        // changed when a later call rewrites the parts.
        return ZipOf(parts);
    };
    // The only visible sheet is the last, so neither the first sheet nor the first one that is not
    // plainly "hidden" would be the right choice.
    const std::string bytes = workbook("hidden", "veryHidden", "visible");
    EXPECT_EQ(ReadWorkbookSheet(bytes, {}, "lab.xlsx").sheet, "Profile");
    // The 2 shows that the cells came from the sheet of that name, and that a veryHidden sheet can
    // be read by name like a hidden one.
    EXPECT_EQ(ReadWorkbookSheet(bytes, std::string("Macro"), "lab.xlsx").rows.at(0).cells,
              std::vector<std::string>{"2"});
    EXPECT_EQ(WorkbookSheetNames(bytes, "lab.xlsx"), std::vector<std::string>{"Profile"});
    // Index 1 is "Macro": the veryHidden state has to set the same flag as hidden.
    EXPECT_EQ(WorkbookSheetTabs(bytes, "lab.xlsx").at(1).hidden, true);

    // Now "Profile" is hidden as well, which leaves no sheet to take by default.
    try {
        (void)ReadWorkbookSheet(workbook("hidden", "veryHidden", "hidden"), {}, "lab.xlsx");
        // Reached only if the read succeeds; the thrown refusal skips it.
        ADD_FAILURE() << "a workbook of hidden sheets was read";
    } catch (const FitError& error) {
        // Both hidden states are listed alike, in the order of the workbook.
        EXPECT_STREQ(error.what(), R"("lab.xlsx" has hidden sheets only ("Old", "Macro", )"
                                   R"("Profile"): name the one to read with --sheet)");
    }
}

} // namespace
} // namespace tavrel
