// Delimited text in the encodings spreadsheets save it in: what each reads as, which guess
// is named in messages, and which texts are refused and where.
#include "delimited_text.h"
#include "run_error.h"
#include "table_profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tavrel {
namespace {

using namespace std::string_literals;

// The bytes of UTF-16 text, in either byte order, with or without its mark.
std::string Utf16(std::u16string_view text, bool bigEndian, bool mark = true)
{
    std::string bytes;
    // Splits one 16-bit unit into two bytes and appends them in the chosen order: U+00B5 becomes
    // B5 00 in little-endian and 00 B5 in big-endian.
    const auto add = [&bytes, bigEndian](char16_t unit) {
        const auto high = static_cast<char>(unit >> 8U);
        const auto low = static_cast<char>(unit & 0xFFU);
        // The braces matter: they make a string of the two listed characters, where parentheses
        // would ask for a count and a fill character.
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    };
    if (mark) {
        // The mark goes through the same byte order as the text, so it comes out as FF FE or FE FF
        // and tells the two apart.
        add(u'\uFEFF');
    }
    // Units are copied one by one without pairing surrogates, which is what lets a refusal case
    // below hold a lone D800.
    for (const char16_t unit : text) {
        add(unit);
    }
    return bytes;
}

// The hex escape ends at the m because m is no hex digit. A letter from a to f there would be
// taken into the escape.
constexpr const char* kHeader = "Tiefe ab (\xC2\xB5m)"; // µ in UTF-8

struct DecodingCase {
    const char* name;
    std::string bytes;
    // Empty leaves the encoding for the reader to find out from the bytes.
    std::optional<DeclaredEncoding> declared;
    std::string firstCell; // UTF-8
    // Empty where nothing was guessed: the text is valid UTF-8, carries a mark, or had its
    // encoding declared.
    std::string guessed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodingCase. Without it a failure would print the raw bytes of the object.
void PrintTo(const DecodingCase& c, std::ostream* out)
{
    *out << c.name;
}

class Decoding : public testing::TestWithParam<DecodingCase> {};

TEST_P(Decoding, ReadsTheHeaderAsWritten)
{
    const DecodingCase& c = GetParam();
    const DelimitedText read = ReadDelimitedText(
        c.bytes, {.delimiter = std::nullopt, .decimalComma = std::nullopt, .encoding = c.declared},
        "t.csv");
    // Stops the test here on a wrong row count, since the lines below index both rows.
    ASSERT_EQ(read.table.rows.size(), 2U);
    EXPECT_EQ(read.table.rows[0].cells.at(0), c.firstCell);
    // The cell keeps its decimal comma as text, and the CR of the big-endian case must not stay on
    // the end of it.
    EXPECT_EQ(read.table.rows[1].cells, (std::vector<std::string>{"1", "0,5"}));
    EXPECT_EQ(read.delimiter, ';') << "split after decoding";
    EXPECT_EQ(read.table.guessedEncoding, c.guessed);
}

// The doubled characters follow from reading C2 B5 one byte at a time: C2 is Â and B5 is µ, which
// in UTF-8 are C3 82 and C2 B5. The lone B5 of the guessed case cannot start a UTF-8 character, so
// that text falls back to Windows-1252. The same bytes declared as Latin-1 give the same header,
// but no guess to name.
INSTANTIATE_TEST_SUITE_P(
    Encodings, Decoding,
    testing::Values(
        DecodingCase{"Utf8", std::string(kHeader) + ";Cl\n1;0,5\n", std::nullopt, kHeader, ""},
        DecodingCase{"Utf8Mark", "\xEF\xBB\xBF" + std::string(kHeader) + ";Cl\n1;0,5\n",
                     std::nullopt, kHeader, ""},
        DecodingCase{"Utf16LittleEndianMark", Utf16(u"Tiefe ab (\u00B5m);Cl\n1;0,5\n", false),
                     std::nullopt, kHeader, ""},
        DecodingCase{"Utf16BigEndianMark", Utf16(u"Tiefe ab (\u00B5m);Cl\r\n1;0,5\r\n", true),
                     std::nullopt, kHeader, ""},
        // Excel's CSV on a western Windows system.
        DecodingCase{"Windows1252Guessed", "Tiefe ab (\xB5m);Cl\n1;0,5\n", std::nullopt, kHeader,
                     "Windows-1252"},
        // One byte that is no UTF-8 makes the whole text Windows-1252: UTF-8 elsewhere in it
        // then reads as two characters, as the message's guess warns.
        DecodingCase{"InvalidUtf8AnywhereIsWindows1252", std::string(kHeader) + ";Cl\xE9\n1;0,5\n",
                     std::nullopt, "Tiefe ab (\xC3\x82\xC2\xB5m)", "Windows-1252"},
        DecodingCase{"Utf16WithoutMarkDeclared",
                     Utf16(u"Tiefe ab (\u00B5m);Cl\n1;0,5\n", false, false),
                     DeclaredEncoding::Utf16LittleEndian, kHeader, ""},
        DecodingCase{"Utf16AloneIsLittleEndianWithoutMark",
                     Utf16(u"Tiefe ab (\u00B5m);Cl\n1;0,5\n", false, false),
                     DeclaredEncoding::Utf16, kHeader, ""},
        DecodingCase{"Utf16AloneFollowsItsMark", Utf16(u"Tiefe ab (\u00B5m);Cl\n1;0,5\n", true),
                     DeclaredEncoding::Utf16, kHeader, ""},
        // A declaration is taken at its word, even where the bytes say otherwise.
        DecodingCase{"Windows1252DeclaredOnUtf8", std::string(kHeader) + ";Cl\n1;0,5\n",
                     DeclaredEncoding::Windows1252, "Tiefe ab (\xC3\x82\xC2\xB5m)", ""},
        DecodingCase{"Latin1Declared", "Tiefe ab (\xB5m);Cl\n1;0,5\n", DeclaredEncoding::Latin1,
                     kHeader, ""}),
    [](const testing::TestParamInfo<DecodingCase>& param) { return param.param.name; });

// Gives the refusal as a string, so that a text read without complaint shows up as a mismatch with
// "no error". Exceptions other than FitError pass through and fail the test.
std::string MessageOf(const std::string& bytes, std::optional<DeclaredEncoding> declared = {})
{
    try {
        (void)ReadDelimitedText(
            bytes, {.delimiter = std::nullopt, .decimalComma = std::nullopt, .encoding = declared},
            "lab/t.csv");
    } catch (const FitError& error) {
        return error.what();
    }
    return "no error";
}

TEST(DecodingRefusal, NamesTheLineTheBytesAndTheCure)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<DeclaredEncoding> declared;
        std::string message;
    };
    const Case cases[] = {
        {"no UTF-8 where UTF-8 is declared, after a CR LF", "a;b\r\n1;2\r\n3;\xE9\n",
         DeclaredEncoding::Utf8,
         "\"lab/t.csv\", line 3: \"\\351\" is not UTF-8 text: name the file's encoding with "
         "--encoding"},
        {"a byte Windows-1252 leaves undefined, under the guess", "a;\xE9\n\x81;2\n", std::nullopt,
         "\"lab/t.csv\" (read as Windows-1252), line 2: \"\\201\" is not Windows-1252 text: "
         "name the file's encoding with --encoding"},
        {"an unpaired surrogate", Utf16(u"a;b\n1;\xD800\n", false), std::nullopt,
         "\"lab/t.csv\", line 2: \"\\000\\330\" is not UTF-16LE text: name the file's encoding "
         "with --encoding"},
        {"UTF-16 without its mark, little-endian", Utf16(u"Cl\n0.5\n", false, false), std::nullopt,
         "\"lab/t.csv\" looks like UTF-16 text (little-endian) without a byte-order mark: read "
         "it with --encoding utf-16le"},
        {"UTF-16 without its mark, big-endian", Utf16(u"Cl\n0.5\n", true, false), std::nullopt,
         "\"lab/t.csv\" looks like UTF-16 text (big-endian) without a byte-order mark: read it "
         "with --encoding utf-16be"},
        // The scanner's own refusals name the guess too.
        {"an unclosed quote under the guess", "a;\xE9\n\"1;2\n", std::nullopt,
         "\"lab/t.csv\" (read as Windows-1252), line 2: a quote opens here and is never closed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf(c.bytes, c.declared), c.message) << c.name;
    }
}

// A cell's message names the guess, and the UTF-8 name of a column finds its header in a
// Windows-1252 file.
TEST(DecodingRefusal, CellMessagesNameTheGuess)
{
    // The header is row 1, so the x stands in row 3.
    const std::string bytes = "Nr;Tiefe ab (\xB5m)\n1;0,5\n2;x\n";
    const DelimitedText text = ReadDelimitedText(bytes, {}, "t.csv");
    TableRequest request;
    request.columns.value = kHeader;
    // Hands on the decimal comma found while reading. Without it the 0,5 in row 2 could be refused
    // before the x is reached.
    request.decimalComma = text.decimalComma;
    try {
        (void)ProfileFromTable(text.table, request, "t.csv");
        FAIL() << "x read as a number";
    } catch (const FitError& error) {
        // The column is quoted in UTF-8, C2 B5, although the file held the single byte B5.
        EXPECT_STREQ(error.what(), "\"t.csv\" (read as Windows-1252), row 3, column \"Tiefe ab "
                                   "(\xC2\xB5m)\": \"x\" is not a number");
    }
}

} // namespace
} // namespace tavrel
