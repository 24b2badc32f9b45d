// Reading delimited text: which delimiter and decimal mark a text is found to use, how
// quotes, line ends, comments and empty lines shape the rows, and which texts are refused.
#include "delimited_text.h"
#include "run_error.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel {
namespace {

using Cells = std::vector<std::string>;

// Feeds short texts to ReadDelimitedText and compares the rows, the delimiter and the decimal mark
// it reports, or the message of the error it throws. Accepted texts are rows of one parameterised
// test, each pairing a text and a declared format with the expected reading; refused texts go
// through MessageOf, which turns the exception into a string. Where the format leaves something
// undeclared, the reader has to work it out from the text, and most cases are about that choice.
struct Row {
    // The line on which the row starts, counted from 1 in the whole text. It is not an index:
    // comments, empty lines and line ends inside quotes all move it on.
    std::size_t number;
    // Fields as text, without enclosing quotes and surrounding blanks. Numbers are not converted,
    // so "0,5" keeps its comma even when a decimal comma is found.
    Cells cells;
};

// The name, text and format are what goes in; the remaining fields are what must come out. The
// name also becomes part of the test's name, once its other characters are replaced.
struct TextCase {
    const char* name;
    std::string text;
    DelimitedTextFormat format;
    char delimiter;
    bool decimalComma;
    std::vector<Row> rows;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class DelimitedTextReading : public testing::TestWithParam<TextCase> {};

// The sheet name has to stay empty, as plain text has no sheets. The row count is asserted first
// because the loop indexes the rows read by the expected count.
TEST_P(DelimitedTextReading, GivesRowsDelimiterAndDecimalMark)
{
    const TextCase& c = GetParam();
    const DelimitedText read = ReadDelimitedText(c.text, c.format, "t.csv");
    EXPECT_EQ(read.delimiter, c.delimiter);
    EXPECT_EQ(read.decimalComma, c.decimalComma);
    EXPECT_TRUE(read.table.sheet.empty());
    ASSERT_EQ(read.table.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        EXPECT_EQ(read.table.rows[i].number, c.rows[i].number) << "row " << i;
        EXPECT_EQ(read.table.rows[i].cells, c.rows[i].cells) << "row " << i;
    }
}

// Declares nothing, so both the delimiter and the decimal mark are left to the guess.
const DelimitedTextFormat kUndeclared{};

// A lab's notes above a semicolon table with decimal commas.
const std::string kNotes = "Specimen 7, 28 days, NaCl\nCut, dried, weighed\nGround, sieved, "
                           "titrated\nBy A, checked B, filed C\nT (C);21.5\ndepth;Cl\n1;0,5\n";

INSTANTIATE_TEST_SUITE_P(
    Texts, DelimitedTextReading,
    testing::Values(
        TextCase{"comma with header",
                 "depth,Cl\n1,0.5\n2,0.25\n",
                 kUndeclared,
                 ',',
                 false,
                 {{1, {"depth", "Cl"}}, {2, {"1", "0.5"}}, {3, {"2", "0.25"}}}},
        TextCase{"semicolon, decimal comma found",
                 "1;0,5\n2;0,25",
                 kUndeclared,
                 ';',
                 true,
                 {{1, {"1", "0,5"}}, {2, {"2", "0,25"}}}},
        TextCase{"tab, blanks kept apart from the tab",
                 "1\t 0.5 \n 2\t0.25",
                 kUndeclared,
                 '\t',
                 false,
                 {{1, {"1", "0.5"}}, {2, {"2", "0.25"}}}},
        // Each row splits in two by either; the semicolon wins the tie.
        TextCase{"semicolon beats comma on a tie",
                 "0,5;1\n0,25;2\n",
                 kUndeclared,
                 ';',
                 true,
                 {{1, {"0,5", "1"}}, {2, {"0,25", "2"}}}},
        TextCase{"tab beats semicolon on a tie",
                 "a;b\tc\nd;e\tf\n",
                 kUndeclared,
                 '\t',
                 false,
                 {{1, {"a;b", "c"}}, {2, {"d;e", "f"}}}},
        // Three rows of three fields by comma outnumber one row of two by semicolon.
        TextCase{"most rows of equal width",
                 "a,b,c\n1,2;3,4\n5,6,7\n",
                 kUndeclared,
                 ',',
                 false,
                 {{1, {"a", "b", "c"}}, {2, {"1", "2;3", "4"}}, {3, {"5", "6", "7"}}}},
        TextCase{
            "one column", "0.5\n0.25\n", kUndeclared, ',', false, {{1, {"0.5"}}, {2, {"0.25"}}}},
        TextCase{"a point anywhere rules out decimal commas",
                 "a;b\n0,5;0.25\n",
                 kUndeclared,
                 ';',
                 false,
                 {{1, {"a", "b"}}, {2, {"0,5", "0.25"}}}},
        TextCase{"comma delimiter is never a decimal mark",
                 "1,5\n2,5\n",
                 kUndeclared,
                 ',',
                 false,
                 {{1, {"1", "5"}}, {2, {"2", "5"}}}},
        TextCase{"declared delimiter and decimal comma",
                 "0,5;1\n",
                 {';', true, std::nullopt},
                 ';',
                 true,
                 {{1, {"0,5", "1"}}}},
        TextCase{"declared point overrides what looks like commas",
                 "0,5;1\n0,25;2",
                 {std::nullopt, false, std::nullopt},
                 ';',
                 false,
                 {{1, {"0,5", "1"}}, {2, {"0,25", "2"}}}},
        TextCase{"declared delimiter absent: one column",
                 "a,b\n",
                 {'\t', std::nullopt, std::nullopt},
                 '\t',
                 false,
                 {{1, {"a,b"}}}},
        TextCase{"quotes hold delimiters, line ends and doubled quotes",
                 "name,note\n\"a,b\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",x\nlast, \"q\" \n",
                 kUndeclared,
                 ',',
                 false,
                 {{1, {"name", "note"}},
                  {2, {"a,b", "say \"hi\""}},
                  {3, {"two\r\nlines", "x"}},
                  {5, {"last", "q"}}}},
        TextCase{"a quote inside a field is kept",
                 "5\" core,1\n",
                 kUndeclared,
                 ',',
                 false,
                 {{1, {"5\" core", "1"}}}},
        TextCase{"byte-order mark dropped",
                 "\xEF\xBB\xBF"
                 "a;b\n1;2\n",
                 kUndeclared,
                 ';',
                 false,
                 {{1, {"a", "b"}}, {2, {"1", "2"}}}},
        // Line numbers count CR LF, LF and CR alike, and keep counting past what is left out.
        TextCase{"line ends, comments and empty lines",
                 "# lab export\r\na;b\r\r\n  # cut here\n1;2\r3;4",
                 kUndeclared,
                 ';',
                 false,
                 {{2, {"a", "b"}}, {5, {"1", "2"}}, {6, {"3", "4"}}}},
        TextCase{"empty fields kept",
                 ";x;\n;;\n",
                 kUndeclared,
                 ';',
                 false,
                 {{1, {"", "x", ""}}, {2, {"", "", ""}}}},
        TextCase{"empty text", "", kUndeclared, ',', false, {}},
        // A title and a date above the table have one field under every delimiter: no vote.
        TextCase{"a one-field title and a date above a semicolon header",
                 "Chloride profile\nDate: 4 January 2027\ndepth;Cl\n1;0,5\n2;0,25\n",
                 kUndeclared,
                 ';',
                 true,
                 {{1, {"Chloride profile"}},
                  {2, {"Date: 4 January 2027"}},
                  {3, {"depth", "Cl"}},
                  {4, {"1", "0,5"}},
                  {5, {"2", "0,25"}}}},
        // Read whole, the notes' commas outvote the table's one row (and a comma delimiter
        // rules out decimal commas); from the header's line on the notes have no say.
        TextCase{
            "notes above the header line left out of the guess",
            kNotes,
            DelimitedTextFormat{.delimiter = {}, .decimalComma = {}, .encoding = {}, .fromLine = 6},
            ';',
            true,
            {{1, {"Specimen 7, 28 days, NaCl"}},
             {2, {"Cut, dried, weighed"}},
             {3, {"Ground, sieved, titrated"}},
             {4, {"By A, checked B, filed C"}},
             {5, {"T (C)", "21.5"}},
             {6, {"depth", "Cl"}},
             {7, {"1", "0,5"}}}},
        TextCase{"the same notes read whole",
                 kNotes,
                 kUndeclared,
                 ',',
                 false,
                 {{1, {"Specimen 7", "28 days", "NaCl"}},
                  {2, {"Cut", "dried", "weighed"}},
                  {3, {"Ground", "sieved", "titrated"}},
                  {4, {"By A", "checked B", "filed C"}},
                  {5, {"T (C);21.5"}},
                  {6, {"depth;Cl"}},
                  {7, {"1;0", "5"}}}}),
    [](const testing::TestParamInfo<TextCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so anything else
        // becomes an underscore: "one column" turns into "one_column". Two cases that differ only
        // in punctuation would end up with the same name, which is not allowed.
        std::string name;
        for (const char c : std::string(param.param.name)) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold for bytes above 127.
            name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        return name;
    });

// Returns a fixed text when the reading succeeds, so a refusal that fails to happen shows up as an
// ordinary mismatch. An exception of another type is not caught and fails the test by itself.
std::string MessageOf(const std::string& text)
{
    try {
        (void)ReadDelimitedText(text, {}, "lab/t.csv");
    } catch (const FitError& error) {
        return error.what();
    }
    return "no error";
}

TEST(DelimitedTextRefusal, UnclosedQuoteNamesTheLineItOpensOn)
{
    EXPECT_EQ(MessageOf("a,b\n1,2\n3,\"x\n4,5\n"),
              "\"lab/t.csv\", line 3: a quote opens here and is never closed");
    // A quoted field before it that spans lines moves the line on.
    EXPECT_EQ(MessageOf("\"a\nb\",\"c\n"),
              "\"lab/t.csv\", line 2: a quote opens here and is never closed");
}

// The comment and the empty line make the text two lines longer than the limit, so a reader that
// counted lines would refuse it.
TEST(DelimitedTextRefusal, RowLimitCountsRowsNotLines)
{
    std::string text = "# comment\n\n";
    for (std::size_t i = 0; i < kMaxTableRows; ++i) {
        text += "1;2\n";
    }
    // Exactly the maximum is still accepted; the one row added below is the first too many.
    EXPECT_EQ(ReadDelimitedText(text, {}, "t.csv").table.rows.size(), kMaxTableRows);
    // The number is spelled out in the expected message, so a change of kMaxTableRows needs a
    // change here too.
    EXPECT_EQ(MessageOf(text + "3;4\n"), "\"lab/t.csv\" holds more than 10000 rows");
}

} // namespace
} // namespace tavrel
