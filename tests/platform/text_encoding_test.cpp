// The system's conversion of each encoding a table may come in: the text it gives, and where
// it stops at the first byte that is no character of the encoding.
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tavrel {
namespace {

using namespace std::string_literals;

struct ConversionCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string text; // UTF-8: all of it, or what precedes the fault
    std::optional<std::size_t> faultAt;
};

void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << c.name;
}

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesUtf8OrTheFirstFault)
{
    const ConversionCase& c = GetParam();
    const Utf8Text converted = Utf8FromEncoding(c.bytes, c.encoding);
    EXPECT_EQ(converted.text, c.text);
    EXPECT_EQ(converted.faultAt, c.faultAt);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, Conversion,
    testing::Values(
        ConversionCase{"Utf8AsItIs", "Tiefe (\xC2\xB5m) \xE2\x82\xAC", TextEncoding::Utf8,
                       "Tiefe (\xC2\xB5m) \xE2\x82\xAC", std::nullopt},
        ConversionCase{"Utf8MarkKept", "\xEF\xBB\xBFx", TextEncoding::Utf8, "\xEF\xBB\xBFx",
                       std::nullopt},
        ConversionCase{"EmptyText", "", TextEncoding::Utf16LittleEndian, "", std::nullopt},
        // A Latin-1 byte alone, an overlong slash, a surrogate, a code point past U+10FFFF and
        // a character cut short by the end: none is UTF-8.
        ConversionCase{"Utf8Latin1Byte", "ab\xE9z", TextEncoding::Utf8, "ab", 2},
        ConversionCase{"Utf8Overlong", "a\xC0\xAF", TextEncoding::Utf8, "a", 1},
        ConversionCase{"Utf8Surrogate", "ab\xED\xA0\x80", TextEncoding::Utf8, "ab", 2},
        ConversionCase{"Utf8BeyondUnicode", "\xC2\xB5\xF4\x90\x80\x80", TextEncoding::Utf8,
                       "\xC2\xB5", 2},
        ConversionCase{"Utf8CutShort", "x\xE2\x82", TextEncoding::Utf8, "x", 1},
        // µ, € and a character beyond the BMP (U+1F600, a surrogate pair).
        ConversionCase{"Utf16LittleEndian", "\xB5\0m\0\xAC\x20\x3D\xD8\x00\xDE"s,
                       TextEncoding::Utf16LittleEndian, "\xC2\xB5m\xE2\x82\xAC\xF0\x9F\x98\x80",
                       std::nullopt},
        ConversionCase{"Utf16BigEndian", "\0\xB5\0m\x20\xAC\xD8\x3D\xDE\x00"s,
                       TextEncoding::Utf16BigEndian, "\xC2\xB5m\xE2\x82\xAC\xF0\x9F\x98\x80",
                       std::nullopt},
        ConversionCase{"Utf16UnpairedSurrogate",
                       "a\0\x3D\xD8"
                       "b\0"s,
                       TextEncoding::Utf16LittleEndian, "a", 2},
        ConversionCase{"Utf16OddLastByte", "a\0b"s, TextEncoding::Utf16LittleEndian, "a", 2},
        // 80 is the euro sign in Windows-1252 and a C1 control in ISO-8859-1; 81 is undefined
        // in the first and a control in the second.
        ConversionCase{"Windows1252", "\x80 \xB5m \xE4", TextEncoding::Windows1252,
                       "\xE2\x82\xAC \xC2\xB5m \xC3\xA4", std::nullopt},
        ConversionCase{"Windows1252UndefinedByte", "ab\x81z", TextEncoding::Windows1252, "ab", 2},
        ConversionCase{"Latin1EveryByte", "\x80\x81\xB5\xFF", TextEncoding::Latin1,
                       "\xC2\x80\xC2\x81\xC2\xB5\xC3\xBF", std::nullopt}),
    [](const testing::TestParamInfo<ConversionCase>& param) { return param.param.name; });

// The system's search for the fault must find it far into a long text, not only at its
// start: a table's file is read whole.
TEST(Conversion, FindsAFaultDeepInALongText)
{
    const std::string line = "0.513;\xC2\xB5m\n";
    std::string bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += line;
    }
    const std::size_t faultAt = bytes.size() + 3;
    bytes += "abc\xFF" + line;
    const Utf8Text converted = Utf8FromEncoding(bytes, TextEncoding::Utf8);
    EXPECT_EQ(converted.faultAt, faultAt);
    EXPECT_EQ(converted.text.size(), faultAt);
}

} // namespace
} // namespace tavrel
