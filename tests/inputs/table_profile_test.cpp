// From a table to a measured profile: the slice geometry each set of columns gives, how
// columns are named and found, which rows are left out, and the exact message of each refusal.
#include "run_error.h"
#include "table_cells.h"
#include "table_profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel {
namespace {

// Rows numbered from 1 as a text file's lines would be.
TextTable TableOf(const std::vector<std::vector<std::string>>& cells, std::string sheet = {})
{
    // The rows start empty and the sheet name is moved in; an empty name stands for a table
    // without a sheet, and messages then leave the sheet out.
    TextTable table{{}, std::move(sheet), {}};
    for (const auto& row : cells) {
        // The size is read before the row is added, so the first row gets number 1. Messages and
        // row lists use these numbers, not indices.
        table.rows.push_back({table.rows.size() + 1, row});
    }
    return table;
}

// One row of `columns` cells and one of values: with a `prefix`, the first row is a header
// of words ("Tiefe 1", ...), without, both rows are numbers.
TextTable WideTable(std::size_t columns, const std::string& prefix)
{
    // An empty prefix leaves bare numbers "1", "2" and so on in the first row, so every cell is
    // numeric and no header is found; a prefix of words makes the same row a header.
    std::vector<std::string> first;
    std::vector<std::string> values;
    for (std::size_t i = 1; i <= columns; ++i) {
        first.push_back(prefix + std::to_string(i));
        values.emplace_back("0.5");
    }
    return TableOf({first, values});
}

// The three ways to give geometry describe the same slices: depth 3.5 with thickness 3 runs from 2
// to 5, as From and To say. The gap between 5 and 6 is there to tell stacking from the other
// forms. The "note" column holds text, so it does not count as numeric when the value column is
// searched for.
const TextTable kLab = TableOf({{"From", "To", "Depth", "Thick", "Cl", "note"},
                                {"0", "2", "1", "2", "0.513", ""},
                                {"2", "5", "3.5", "3", "0.42", "cracked"},
                                {"6", "8", "7", "2", "0.3", ""}});

// The columns a request names, each by its role.
struct Columns {
    // A role that is not set stays empty, which the tests use to ask for a column search or to
    // leave a form of geometry incomplete.
    TableColumns named;
    Columns& Value(std::string name) { return Set(named.value, std::move(name)); }
    Columns& From(std::string name) { return Set(named.from, std::move(name)); }
    Columns& To(std::string name) { return Set(named.to, std::move(name)); }
    Columns& Depth(std::string name) { return Set(named.depth, std::move(name)); }
    Columns& Thickness(std::string name) { return Set(named.thickness, std::move(name)); }
    Columns& Exclude(std::string name) { return Set(named.exclude, std::move(name)); }
    // The setters return a reference to the temporary that Columns() makes, which is gone at the
    // end of the statement. Returning a copy here lets a chain be stored as TableColumns or passed
    // straight to Named.
    operator TableColumns() const { return named; } // where a request wants its columns

private:
    // Shared by the setters above: it fills one role and hands back the object for the next call.
    // Setting a role twice keeps the later name.
    Columns& Set(std::optional<ColumnName>& role, std::string name)
    {
        role = std::move(name);
        return *this;
    }
};

// Fields other than the columns and the unit keep the defaults of TableRequest, and tests that
// need more set them on the result. Named({}) names no column at all, which leaves the value
// column to be found.
TableRequest Named(TableColumns columns, DepthUnit unit = DepthUnit::Millimetre)
{
    TableRequest request;
    request.columns = std::move(columns);
    request.depthUnit = unit;
    return request;
}

// Returns void because ASSERT_EQ needs that to leave early. A difference in size ends the helper
// before the loop could index past the shorter list; the caller goes on regardless. Faces are
// compared within a few units in the last place, as unit conversion rounds.
void ExpectSlices(const SliceSpans& slices, const SliceSpans& expected)
{
    ASSERT_EQ(slices.size(), expected.size());
    for (std::size_t i = 0; i < slices.size(); ++i) {
        EXPECT_DOUBLE_EQ(slices[i].from, expected[i].from) << i;
        EXPECT_DOUBLE_EQ(slices[i].to, expected[i].to) << i;
    }
}

TEST(TableProfileGeometry, EachFormGivesTheSlicesInCentimetres)
{
    // The names differ in case from the headers "Cl", "From" and "To" on purpose, since columns
    // are matched whatever their case.
    const TableColumns faces = Columns().Value("cl").From("from").To("TO");
    const TableColumns midpoints = Columns().Value("Cl").Depth("depth").Thickness("thick");
    const TableColumns stacked = Columns().Value("Cl").Thickness("Thick");
    // Millimetres are the default of Named, so the second slice from 2 to 5 becomes 0.2 to 0.5 cm.
    ExpectSlices(ProfileFromTable(kLab, Named(faces), "t.csv").slices,
                 {{0.0, 0.2}, {0.2, 0.5}, {0.6, 0.8}});
    ExpectSlices(ProfileFromTable(kLab, Named(faces, DepthUnit::Centimetre), "t.csv").slices,
                 {{0.0, 2.0}, {2.0, 5.0}, {6.0, 8.0}});
    // Depth 3.5 and thickness 3 give 3.5 - 1.5 = 2 and 3.5 + 1.5 = 5 micrometres; at 10000 to the
    // centimetre that is 0.0002 to 0.0005.
    ExpectSlices(ProfileFromTable(kLab, Named(midpoints, DepthUnit::Micrometre), "t.csv").slices,
                 {{0.0, 0.0002}, {0.0002, 0.0005}, {0.0006, 0.0008}});
    // Stacked by thickness the slices touch: the gap of the faces is gone.
    ExpectSlices(ProfileFromTable(kLab, Named(stacked), "t.csv").slices,
                 {{0.0, 0.2}, {0.2, 0.5}, {0.5, 0.7}});
    // A name of digits that matches no header is taken as a position counted from 1, here the "Cl"
    // column. With no column for geometry the profile has values but no slices, and that is no
    // error.
    EXPECT_TRUE(ProfileFromTable(kLab, Named(Columns().Value("5")), "t.csv").slices.empty());
}

TEST(TableProfileGeometry, MidpointsThatMeetByRoundingTouch)
{
    // 0.15 + 0.05 and 0.25 - 0.05 differ in the last bit.
    const TextTable table =
        TableOf({{"0.05", "0.1", "1"}, {"0.15", "0.1", "2"}, {"0.25", "0.1", "3"}});
    // The table has no header, so the three roles are given by position: values in the third
    // column, midpoints in the first, thicknesses in the second.
    const TableProfile profile = ProfileFromTable(
        table, Named(Columns().Value("3").Depth("1").Thickness("2"), DepthUnit::Centimetre),
        "t.csv");
    // Stops the test before the indexing below if slices are missing.
    ASSERT_EQ(profile.slices.size(), 3U);
    // Compared exactly, without the tolerance of ExpectSlices: a difference in the last bit is the
    // very thing that must be gone, or touching slices would show a tiny gap or overlap.
    EXPECT_EQ(profile.slices[1].to, profile.slices[2].from);
}

TEST(TableProfileColumns, ValuesRowsAndLastDigit)
{
    // Blanks around the requested name are ignored along with its case, so " CL " finds "Cl".
    const TableProfile profile = ProfileFromTable(kLab, Named(Columns().Value(" CL ")), "t.csv");
    EXPECT_EQ(profile.values, (std::vector<double>{0.513, 0.42, 0.3}));
    // These are row numbers of the table, not indices into the values: the header is row 1, so the
    // first value comes from row 2.
    EXPECT_EQ(profile.rows, (std::vector<std::size_t>{2, 3, 4}));
    // The finest value decides for the whole column: 0.513 has three decimals, though 0.3 alone
    // would give 0.1.
    EXPECT_DOUBLE_EQ(profile.lastDigitUnit, 0.001);
}

TEST(TableProfileColumns, ValueColumnFoundWhenOnlyOneHoldsNumbers)
{
    // The depth column is taken, so the values are the one numeric column left.
    const TextTable table = TableOf({{"depth", "Cl", "note"}, {"1", "0,5", "x"}, {"2", "1", ""}});
    // Position 1 is the column headed "depth", used here as a thickness. That takes it out of the
    // search, and "note" drops out because it holds "x", so "Cl" is left.
    TableRequest request = Named(Columns().Thickness("1"));
    // Without this "0,5" would be refused as a value, since a comma is then no decimal mark.
    request.decimalComma = true;
    const TableProfile profile = ProfileFromTable(table, request, "t.csv");
    EXPECT_EQ(profile.values, (std::vector<double>{0.5, 1.0}));
    // "1" beside "0,5" was printed short.
    EXPECT_DOUBLE_EQ(profile.lastDigitUnit, 0.1);
}

TEST(TableProfileColumns, HeaderFoundOrDeclared)
{
    const TextTable numbers = TableOf({{"1", "0.5"}, {"2", "0.25"}});
    // Both rows are numbers throughout, so no header is found and both give a value.
    EXPECT_EQ(ProfileFromTable(numbers, Named(Columns().Value("2")), "t.csv").values.size(), 2U);
    TableRequest declared = Named(Columns().Value("2"));
    // Declaring a header overrides what the cells look like: "0.5" becomes a column heading and
    // 0.25 the one value left.
    declared.header = true;
    EXPECT_EQ(ProfileFromTable(numbers, declared, "t.csv").values, std::vector<double>{0.25});
    // A first row of text is data when declared so.
    const TextTable text = TableOf({{"x", "0.5"}, {"2", "0.25"}});
    TableRequest noHeader = Named(Columns().Value("2"));
    // Undeclared, the "x" would let the first row pass for a header. As data it does no harm,
    // because the first column has no role and its cells are not read as numbers.
    noHeader.header = false;
    EXPECT_EQ(ProfileFromTable(text, noHeader, "t.csv").values, (std::vector<double>{0.5, 0.25}));
}

TableRequest FromHeaderRow(TableRequest request, std::size_t row)
{
    // The request comes in by value, so the caller's own stays as it was and this can wrap Named
    // or ExcludingRows. The row is the table's own number, counted from 1.
    request.headerRow = row;
    return request;
}

// A sheet as labs head it: a title, a line left blank, a date and the units above the header.
// Nothing above the header row is read, so neither the words there nor the units row, which
// would pass for a header itself, decide anything.
const TextTable kTitled{{{1, {"Chloride profile, specimen 7"}},
                         {3, {"date", "2027-01-04"}},
                         {4, {"mm", "mass %", ""}},
                         {5, {"thick", "Cl", "remark"}},
                         {6, {"2", "0.5", ""}},
                         {7, {"3", "0.25", "x"}}},
                        "Series 1",
                        ""};

TEST(TableProfileColumns, AHeaderRowBelowTitleRowsHeadsTheTable)
{
    // Header row 5 is the fourth entry of the table, as the blank row 2 was left out, so it must
    // be looked up by its number and not by index. No value column is named: with "thick" taken
    // and "remark" holding text, "Cl" is the numeric one left.
    const TableProfile profile =
        ProfileFromTable(kTitled, FromHeaderRow(Named(Columns().Thickness("THICK")), 5), "t.csv");
    EXPECT_EQ(profile.values, (std::vector<double>{0.5, 0.25}));
    EXPECT_EQ(profile.rows, (std::vector<std::size_t>{6, 7}));
    // Thicknesses of 2 and 3 mm stack from the surface: 0 to 2 mm, then 2 to 5 mm, in centimetres
    // 0.2 and 0.5. The title rows add no depth.
    ExpectSlices(profile.slices, {{0.0, 0.2}, {0.2, 0.5}});
    EXPECT_EQ(profile.headerRow, 5U);
    // Columns with a role are listed and no others, so "remark" is absent. The value column comes
    // first although it stands second in the table: the order is by role, and the position field
    // tells the place.
    ASSERT_EQ(profile.columns.size(), 2U);
    EXPECT_EQ(profile.columns[0].role, "value");
    EXPECT_EQ(profile.columns[0].position, 2U);
    EXPECT_EQ(profile.columns[0].header, "Cl");
    EXPECT_EQ(profile.columns[1].role, "thickness");
    EXPECT_EQ(profile.columns[1].header, "thick");

    // Without a header the columns are known by their positions alone.
    const TableProfile plain =
        ProfileFromTable(TableOf({{"1", "0.5"}}), Named(Columns().Value("2")), "t.csv");
    // An absent header row is an empty optional and not row 0, and the column's header is then an
    // empty string.
    EXPECT_EQ(plain.headerRow, std::nullopt);
    ASSERT_EQ(plain.columns.size(), 1U);
    EXPECT_EQ(plain.columns[0].position, 2U);
    EXPECT_EQ(plain.columns[0].header, "");
}

TEST(TableProfileRows, ExcludedByColumnOrListAndEmptyRowsSkipped)
{
    // Row 3 has neither thickness nor value and adds no depth. Row 4 is flagged in "skip", so its
    // "bad" is not refused, yet its 2 mm still count. The depths in millimetres run 0 to 1 for row
    // 2, 1 to 3 for row 4, 3 to 4 for row 5 and 4 to 5 for row 6.
    const TextTable table = TableOf({{"thick", "Cl", "skip"},
                                     {"1", "0.5", ""},
                                     {"", "", "x"},
                                     {"2", "bad", "yes"},
                                     {"1", "0.3", ""},
                                     {"1", "0.2", ""}});
    TableRequest request = Named(Columns().Value("Cl").Thickness("thick").Exclude("skip"));
    // The list works together with the exclude column: row 5 has an empty "skip" cell and is
    // dropped by its number alone.
    request.excludeRows = {5};
    const TableProfile profile = ProfileFromTable(table, request, "t.csv");
    EXPECT_EQ(profile.values, (std::vector<double>{0.5, 0.2}));
    // Rows keep their numbers when others are left out, so a value can be traced back to its line
    // in the table.
    EXPECT_EQ(profile.rows, (std::vector<std::size_t>{2, 6}));
    // The slices left out still fill their depth.
    ExpectSlices(profile.slices, {{0.0, 0.1}, {0.4, 0.5}});
}

struct RefusalCase {
    const char* name;
    TextTable table;
    TableRequest request;
    // The full text of the error, compared exactly, so a change of wording in the reader needs the
    // same change here.
    std::string message;
};

// GoogleTest finds this by the namespace of the type. Without it a failing case would be listed as
// raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class TableProfileRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(TableProfileRefusal, SaysWhereAndWhy)
{
    const RefusalCase& c = GetParam();
    // Caught by hand because the text of the message is under test, not just the type of the
    // error. An exception of another type leaves this block, and GoogleTest reports it as a
    // failure.
    try {
        (void)ProfileFromTable(c.table, c.request, "lab/t.csv");
        // Reached when the table was accepted although a refusal was expected.
        ADD_FAILURE() << "no error";
    } catch (const FitError& error) {
        EXPECT_EQ(error.what(), c.message);
    }
}

// The front end words the cure in its own setting: which one the refusal asks for.
TEST(TableProfileDecimalMark, ARefusalCarriesItsCure)
{
    // Builds a table of one column, the header "Cl" in row 1 and the given cell in row 2, and
    // returns the cure that the refusal carries, or nothing.
    const auto cure = [](const std::string& cell, bool decimalComma) {
        TableRequest request = Named(Columns().Value("Cl"));
        request.decimalComma = decimalComma;
        // The handler for DecimalMarkError has to stand first: the refusals about grouping are
        // also caught as FitError elsewhere in these tests, so the wider handler would take them
        // before the cure could be read.
        try {
            (void)ProfileFromTable(TableOf({{"Cl"}, {cell}}), request, "t.csv");
        } catch (const DecimalMarkError& error) {
            return std::optional(error.WhichCure());
        } catch (const FitError&) {
        }
        // Reached after a plain FitError and also when the table was read without error, so an
        // empty result says that no cure was offered, not that the cell was refused.
        return std::optional<DecimalMarkError::Cure>();
    };
    // The same mark leads to opposite advice depending on the setting: "0,498" is a number once
    // commas are decimal, and "3.800" is one once they are not. "abc" is a number under neither,
    // so it gets no cure.
    EXPECT_EQ(cure("0,498", false), DecimalMarkError::Cure::GiveDecimalComma);
    EXPECT_EQ(cure("3.800", true), DecimalMarkError::Cure::DropDecimalComma);
    EXPECT_EQ(cure("abc", false), std::nullopt);
    EXPECT_EQ(cure("a.b", true), std::nullopt) << "no number with its points taken out";
}

// Two rows of numbers throughout, so no header is found and the columns can be named by position 1
// to 3 but not by a word.
const TextTable kNoHeader = TableOf({{"0", "1", "0.5"}, {"1", "2", "0.4"}});

// Names "Cl" as the value column, so it fits tables whose header has that name. The numbers are
// the table's own, where the header counts as a row too.
TableRequest ExcludingRows(std::vector<std::size_t> rows)
{
    TableRequest request = Named(Columns().Value("Cl"));
    request.excludeRows = std::move(rows);
    return request;
}

TableRequest WithDecimalComma(TableRequest request)
{
    // Works on its own copy of the request, so it can be put around any other helper's result.
    request.decimalComma = true;
    return request;
}

// Starts with a blank because it follows directly on the closing quote of the cell in each
// expected message.
const std::string kGrouping = " holds a point, which looks like thousands grouping: remove the "
                              "grouping";

// Each limit has its numbers. Wide tables name 10 columns and count 16384 - 10 = 16374 more; a
// cell of 150 bytes is quoted to 100. The midpoint 0.5 with thickness 2 begins at 0.5 - 1 = -0.5.
// Adding 1 to 1e20 leaves the double unchanged, and 1e-320 micrometres becomes 0 in centimetres,
// so both slices lose their thickness. In "0.3\0005" the escape is the octal \000 and the 5 is a
// digit of its own, five bytes in all, which is why the length is passed.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableProfileRefusal,
    testing::Values(
        RefusalCase{"not a number", TableOf({{"depth", "Cl"}, {"1", "abc"}}),
                    Named(Columns().Value("Cl")),
                    "\"lab/t.csv\", row 2, column \"Cl\": \"abc\" is not a number"},
        RefusalCase{"not a number in a sheet without header",
                    TableOf({{"1", "0.5"}, {"2", ""}, {"3", "0.2"}}, "Series 1"),
                    Named(Columns().Value("2").Thickness("1")),
                    "\"lab/t.csv\", sheet \"Series 1\", row 2, column 2: \"\" is not a number"},
        // Read with a decimal comma, a point would pass as one: 3.800 micrometres as 3.8.
        RefusalCase{"thousands grouping under a decimal comma",
                    TableOf({{"d", "t", "Cl"}, {"800", "1600", "0,5"}, {"3.800", "2400", "0,4"}}),
                    WithDecimalComma(Named(Columns().Value("Cl").Depth("d").Thickness("t"),
                                           DepthUnit::Micrometre)),
                    "\"lab/t.csv\", row 3, column \"d\": \"3.800\"" + kGrouping},
        RefusalCase{"grouping beside a decimal comma", TableOf({{"Cl"}, {"1.234,5"}}),
                    WithDecimalComma(Named(Columns().Value("Cl"))),
                    "\"lab/t.csv\", row 2, column \"Cl\": \"1.234,5\"" + kGrouping},
        RefusalCase{"a decimal point under a decimal comma", TableOf({{"Cl"}, {"0,5"}, {"0.5"}}),
                    WithDecimalComma(Named(Columns().Value("Cl"))),
                    "\"lab/t.csv\", row 3, column \"Cl\": \"0.5\"" + kGrouping},
        RefusalCase{"a decimal comma read with a point", TableOf({{"Cl"}, {"0,498"}}),
                    Named(Columns().Value("Cl")),
                    "\"lab/t.csv\", row 2, column \"Cl\": \"0,498\" is not a number"},
        // Passed over, the column of decimal commas would leave "n" to be fitted as values.
        RefusalCase{"a column of decimal commas still holds numbers",
                    TableOf({{"n", "Cl"}, {"1", "0,5"}, {"2", "0,4"}}), Named({}),
                    "\"lab/t.csv\": columns \"n\", \"Cl\" hold numbers; name the column of "
                    "values with --value-column"},
        // Controls, an escape sequence, a byte that is no UTF-8 (a workbook's cells are not
        // decoded): quoted as escapes, in one line.
        RefusalCase{"bytes that are not printable UTF-8",
                    TableOf({{"C\tl"}, {"x.5\t\r\n\033[31m\377\303\251"}}),
                    Named(Columns().Value("1")),
                    "\"lab/t.csv\", row 2, column \"C\\tl\": "
                    "\"x.5\\t\\r\\n\\033[31m\\377\303\251\" "
                    "is not a number"},
        // Read up to the NUL, the cell would give 0.3; a NUL in the header is shown escaped,
        // the message whole past it.
        RefusalCase{"a NUL in a value", TableOf({{"Cl"}, {"0.5"}, {std::string("0.3\0005", 5)}}),
                    Named(Columns().Value("Cl")),
                    "\"lab/t.csv\", row 3, column \"Cl\": the cell holds a NUL byte: remove it, "
                    "or name the file's encoding with --encoding"},
        RefusalCase{"a NUL in the header", TableOf({{std::string("C\0l", 3)}, {"0.5"}}),
                    Named(Columns().Value("1")),
                    "\"lab/t.csv\", row 1, column \"C\\000l\": the cell holds a NUL byte: "
                    "remove it, or name the file's encoding with --encoding"},
        RefusalCase{"a long cell", TableOf({{"Cl"}, {std::string(150, 'x')}}),
                    Named(Columns().Value("Cl")),
                    "\"lab/t.csv\", row 2, column \"Cl\": \"" + std::string(100, 'x') +
                        "...\" is not a number"},
        RefusalCase{"out of range", TableOf({{"Cl"}, {"1e99999"}}), Named(Columns().Value("Cl")),
                    "\"lab/t.csv\", row 2, column \"Cl\": \"1e99999\" is out of range"},
        RefusalCase{"unknown name", kLab, Named(Columns().Value("Cl").From("Form").To("To")),
                    "\"lab/t.csv\": --from-column \"Form\": no such column; the columns are "
                    "\"From\", \"To\", \"Depth\", \"Thick\", \"Cl\", \"note\""},
        RefusalCase{"name without header", kNoHeader, Named(Columns().Value("Cl")),
                    "\"lab/t.csv\": --value-column \"Cl\": the table has no header row; name "
                    "the column by its position, 1 to 3"},
        RefusalCase{"position beyond the table", kNoHeader, Named(Columns().Value("4")),
                    "\"lab/t.csv\": --value-column \"4\": the table has 3 columns"},
        RefusalCase{"name held twice", TableOf({{"Cl", "cl"}, {"1", "2"}}),
                    Named(Columns().Value("CL")),
                    "\"lab/t.csv\": --value-column \"CL\": columns 1 and 2 both have this "
                    "name; name the column by its position"},
        RefusalCase{"several numeric columns", kLab, Named({}),
                    "\"lab/t.csv\": columns \"From\", \"To\", \"Depth\", \"Thick\", \"Cl\" hold "
                    "numbers; name the column of values with --value-column"},
        RefusalCase{"several numeric columns without header", kNoHeader, Named({}),
                    "\"lab/t.csv\": columns 1, 2, 3 hold numbers; name the column of values "
                    "with --value-column"},
        // Thousands of columns: the message names the first few and counts the rest.
        RefusalCase{"a header thousands of columns wide", WideTable(16384, "Tiefe "),
                    Named(Columns().Value("Cl")),
                    "\"lab/t.csv\": --value-column \"Cl\": no such column; the columns are "
                    "\"Tiefe 1\", \"Tiefe 2\", \"Tiefe 3\", \"Tiefe 4\", \"Tiefe 5\", "
                    "\"Tiefe 6\", \"Tiefe 7\", \"Tiefe 8\", \"Tiefe 9\", \"Tiefe 10\" and "
                    "16374 more"},
        RefusalCase{"thousands of numeric columns", WideTable(16384, ""), Named({}),
                    "\"lab/t.csv\": columns 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 16374 more hold "
                    "numbers; name the column of values with --value-column"},
        RefusalCase{"no numeric column", TableOf({{"a", "b"}, {"x", "y"}}), Named({}),
                    "\"lab/t.csv\": no column holds only numbers; name the column of values "
                    "with --value-column"},
        RefusalCase{"from without to", kLab, Named(Columns().Value("Cl").From("From")),
                    "\"lab/t.csv\": --from-column needs --to-column"},
        RefusalCase{"to without from", kLab, Named(Columns().Value("Cl").To("To")),
                    "\"lab/t.csv\": --to-column needs --from-column"},
        RefusalCase{"depth without thickness", kLab, Named(Columns().Value("Cl").Depth("Depth")),
                    "\"lab/t.csv\": --depth-column needs --thickness-column"},
        RefusalCase{"faces and thickness", kLab,
                    Named(Columns().Value("Cl").From("From").To("To").Thickness("Thick")),
                    "\"lab/t.csv\": --thickness-column cannot be used with --from-column and "
                    "--to-column"},
        RefusalCase{"negative depth", TableOf({{"from", "to", "Cl"}, {"-1", "1", "0.5"}}),
                    Named(Columns().Value("Cl").From("from").To("to")),
                    "\"lab/t.csv\", row 2, column \"from\": \"-1\" is a negative depth"},
        RefusalCase{"thickness zero", TableOf({{"t", "Cl"}, {"0", "0.5"}}),
                    Named(Columns().Value("Cl").Thickness("t")),
                    "\"lab/t.csv\", row 2, column \"t\": \"0\" is not a thickness above 0"},
        RefusalCase{"reversed slice", TableOf({{"from", "to", "Cl"}, {"2", "1", "0.5"}}),
                    Named(Columns().Value("Cl").From("from").To("to")),
                    "\"lab/t.csv\", row 2: the slice from 2 mm to 1 mm ends where it begins or "
                    "above"},
        RefusalCase{"midpoint slice above the face",
                    TableOf({{"d", "t", "Cl"}, {"0.5", "2", "0.5"}}),
                    Named(Columns().Value("Cl").Depth("d").Thickness("t"), DepthUnit::Micrometre),
                    "\"lab/t.csv\", row 2: the slice from -0.5 um to 1.5 um begins above depth "
                    "0"},
        RefusalCase{"thickness lost beside the depth reached",
                    TableOf({{"t", "Cl"}, {"1e20", "1"}, {"1", "2"}}),
                    Named(Columns().Value("Cl").Thickness("t")),
                    "\"lab/t.csv\", row 3: the slice at 1e+20 mm is too thin to tell its faces "
                    "apart"},
        RefusalCase{"thickness lost in centimetres", TableOf({{"t", "Cl"}, {"1e-320", "1"}}),
                    Named(Columns().Value("Cl").Thickness("t"), DepthUnit::Micrometre),
                    "\"lab/t.csv\", row 2: the slice at 0 um is too thin to tell its faces "
                    "apart"},
        RefusalCase{"overlap", TableOf({{"f", "t", "Cl"}, {"0", "2", "1"}, {"1.5", "3", "2"}}),
                    Named(Columns().Value("Cl").From("f").To("t")),
                    "\"lab/t.csv\", rows 2 and 3: the slices overlap: row 2 ends at 2 mm, row 3 "
                    "begins at 1.5 mm"},
        RefusalCase{"out of order", TableOf({{"f", "t", "Cl"}, {"2", "3", "1"}, {"0", "1", "2"}}),
                    Named(Columns().Value("Cl").From("f").To("t")),
                    "\"lab/t.csv\", rows 2 and 3: row 3 lies above row 2; list the slices in "
                    "order of depth"},
        RefusalCase{"empty table", TableOf({{"depth", "Cl"}, {"", ""}}, "S"),
                    Named(Columns().Value("Cl")),
                    "\"lab/t.csv\", sheet \"S\": the table holds no values"},
        RefusalCase{"every value excluded", kLab, ExcludingRows({2, 3, 4}),
                    "\"lab/t.csv\": every row with a value is excluded"},
        RefusalCase{"excluded row not in the table", kLab, ExcludingRows({5}),
                    "\"lab/t.csv\": --exclude-rows: the table has no row 5"},
        RefusalCase{"excluded header", kLab, ExcludingRows({1}),
                    "\"lab/t.csv\": --exclude-rows: row 1 is the header"},
        // Row numbers are the sheet's own: the header row counts the title rows too.
        RefusalCase{"header row beyond the table", kTitled,
                    FromHeaderRow(Named(Columns().Value("Cl")), 8),
                    "\"lab/t.csv\", sheet \"Series 1\": --header-row 8: the table ends at row 7"},
        RefusalCase{"header row an empty row of a sheet", kTitled,
                    FromHeaderRow(Named(Columns().Value("Cl")), 2),
                    "\"lab/t.csv\", sheet \"Series 1\": --header-row 2: row 2 is empty: give "
                    "the row that names the columns"},
        RefusalCase{"header row of blank fields in text",
                    TextTable{{{1, {"title"}}, {2, {" ", ""}}, {3, {"0.5"}}}, "", ""},
                    FromHeaderRow(Named(Columns().Value("1")), 2),
                    "\"lab/t.csv\": --header-row 2: row 2 is empty or a comment line: give the "
                    "row that names the columns"},
        RefusalCase{"header row in an empty table", TextTable{},
                    FromHeaderRow(Named(Columns().Value("1")), 1),
                    "\"lab/t.csv\": --header-row 1: the table has no rows"},
        RefusalCase{"excluded row above the header row", kTitled,
                    FromHeaderRow(ExcludingRows({3}), 5),
                    "\"lab/t.csv\", sheet \"Series 1\": --exclude-rows: row 3 lies above the "
                    "header, which is row 5"},
        RefusalCase{"a value column named by a title row's text", kTitled,
                    FromHeaderRow(Named(Columns().Value("mass %")), 5),
                    "\"lab/t.csv\", sheet \"Series 1\": --value-column \"mass %\": no such "
                    "column; the columns are \"thick\", \"Cl\", \"remark\""}),
    [](const testing::TestParamInfo<RefusalCase>& param) {
        // GoogleTest takes letters, digits and underscores in a test name, while the case names
        // are sentences with blanks, so they are rewritten here.
        std::string name;
        for (const char c : std::string(param.param.name)) {
            // Whatever is no ASCII letter, digits included, becomes an underscore: "thickness
            // zero" gives "thickness_zero". Two case names that differ in such characters alone
            // would collide, and GoogleTest refuses duplicate names in a suite.
            name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : '_';
        }
        return name;
    });

} // namespace
} // namespace tavrel
