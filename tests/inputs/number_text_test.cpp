// Reading and writing number text: the rules by hand-picked cases, then the public vectors.
#include "number_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavrel {
namespace {

// Checks number text in both directions: reading it into a status, a value and the place of its
// last digit, and writing values at fixed decimals, at significant digits or in shortest form.
// Hand-picked tables pin the rules one by one. The tests on shared vectors then run the same
// reader and formatter over files found through one path helper, and skip when that directory does
// not exist. Those files give doubles as hexadecimal bit patterns, which one helper turns back
// into values, so no decimal parsing stands between the file and the value under test.
struct ReadCase {
    const char* name;
    std::string text;
    char separator;
    ReadStatus status;
    double value;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

// Carries no state of its own; it exists so that the parameterised test and its table of cases can
// be tied together by name.
class ReadNumberCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumberCases, ReadsOrRejects)
{
    const ReadCase& c = GetParam();
    const ReadResult read = ReadNumber(c.text, c.separator);
    EXPECT_EQ(read.status, c.status);
    // Rows that expect a failure hold 0 as a filler, so the value is compared on success alone.
    // The comparison is exact, with no tolerance, but it takes -0.0 and 0.0 as equal; the sign of
    // a zero needs its own test.
    if (c.status == ReadStatus::Ok) {
        EXPECT_EQ(read.value, c.value);
    }
}

using enum ReadStatus;
// Literals such as "\x01\x1f" and "0.5" are split because a hexadecimal escape would swallow the
// digits that follow it. The NUL case passes its length, 3 + 1 + 7 = 11, or the string would end
// at the NUL. An exponent beyond 9862 overflows whatever the digits, even in "0e9863" and
// "1e-9863", while "100000000000000000000e-9862" stays at the limit and underflows to 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadNumberCases,
    ::testing::Values(
        ReadCase{"Plain", "0.5", '.', Ok, 0.5},
        ReadCase{"BlanksAndTabsAround", " 0.5\t", '.', Ok, 0.5},
        ReadCase{"ControlBytesAround",
                 "\x01\x1f"
                 "0.5\x0b",
                 '.', Ok, 0.5},
        ReadCase{"SignsAndExponent", "-2.5E-1", '.', Ok, -0.25},
        ReadCase{"PlusAndLeadingPoint", "+.5", '.', Ok, 0.5},
        ReadCase{"TrailingPoint", "5.", '.', Ok, 5.0},
        ReadCase{"NulEndsTheText", std::string("0.5\0garbage", 11), '.', Ok, 0.5},
        ReadCase{"CommaLocaleComma", "0,5", ',', Ok, 0.5},
        ReadCase{"CommaLocaleStillReadsPoint", "0.5", ',', Ok, 0.5},
        ReadCase{"CommaLocaleOnlyFirstComma", "1.234,5", ',', Invalid, 0},
        ReadCase{"CommaUnderPointLocale", "1,5", '.', Invalid, 0},
        ReadCase{"Empty", "", '.', Invalid, 0}, ReadCase{"OnlyBlanks", "  \t", '.', Invalid, 0},
        ReadCase{"TrailingLetter", "1.5x", '.', Invalid, 0},
        ReadCase{"InnerBlank", "1 2", '.', Invalid, 0},
        ReadCase{"Infinity", "Inf", '.', Invalid, 0},
        ReadCase{"NotANumber", "NaN", '.', Invalid, 0},
        ReadCase{"Hexadecimal", "0x10", '.', Invalid, 0},
        ReadCase{"ByteOrderMark",
                 "\xEF\xBB\xBF"
                 "0.5",
                 '.', Invalid, 0},
        ReadCase{"HighBytesAreNotBlanks", "0.5\xA0", '.', Invalid, 0},
        ReadCase{"ExponentWithoutDigits", "1e", '.', Invalid, 0},
        ReadCase{"PointAlone", ".", '.', Invalid, 0},
        ReadCase{"TooLarge", "1e309", '.', Overflow, 0},
        ReadCase{"NegativeTooLarge", "-1e309", '.', Overflow, 0},
        ReadCase{"ExponentBeyond9862", "0e9863", '.', Overflow, 0},
        ReadCase{"NegativeExponentBeyond9862", "1e-9863", '.', Overflow, 0},
        ReadCase{"ManyDigitsSmallExponent", "100000000000000000000e-9862", '.', Ok, 0.0},
        ReadCase{"UnderflowReadsAsZero", "1e-400", '.', Ok, 0.0},
        ReadCase{"Subnormal", "4.9e-324", '.', Ok, 4.9e-324},
        ReadCase{"ManyLeadingZeros", "0.0000000000000000000000000001e28", '.', Ok, 1.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadNumber, AcceptsAtMost255BytesAfterStripping)
{
    // Two bytes of "0." and 253 ones make 255. With four blanks around it the text has 259 bytes
    // and still reads, so the limit counts what is left after stripping; one more digit makes 256
    // and fails.
    const std::string digits255 = "0." + std::string(253, '1');
    EXPECT_EQ(ReadNumber("  " + digits255 + "  ", '.').status, ReadStatus::Ok);
    EXPECT_EQ(ReadNumber(digits255 + "1", '.').status, ReadStatus::Invalid);
}

TEST(ReadNumber, NegativeUnderflowKeepsItsSign)
{
    // The value lies below the smallest subnormal, about 4.9e-324, so it becomes -0.0. Comparing
    // with 0.0 could not tell the two zeros apart, hence the sign bit.
    const ReadResult read = ReadNumber("-1e-400", '.');
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_TRUE(std::signbit(read.value));
}

struct FormatCase {
    double value;
    Mask mask;
    const char* text;
};

TEST(FormatNumber, RoundsHalfAwayFromZeroOnTheStoredValue)
{
    // Halves are judged on the binary value: 0.125 is exactly 1/8 and so a true tie, while 2.675
    // has no exact double. A negative value that rounds to zero keeps its minus sign, as in
    // "-0.000".
    const FormatCase cases[] = {
        {0.125, Mask::TwoDecimals, "0.13"},     // an exact tie rounds up
        {0.0625, Mask::ThreeDecimals, "0.063"}, // likewise at three decimals
        {-0.125, Mask::TwoDecimals, "-0.13"},   // and away from zero below it
        {2.675, Mask::TwoDecimals, "2.67"},     // stored just below the half
        {0.9995, Mask::ThreeDecimals, "1.000"}, // stored just above: carries
        {-0.0001, Mask::ThreeDecimals, "-0.000"}, {0.25, Mask::TwoDecimals, "0.25"},
        {0.5, Mask::ThreeDecimals, "0.500"},      {1234567.0, Mask::TwoDecimals, "1234567.00"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.mask, '.'), c.text) << c.value;
    }
    // The largest values still come out whole: 309 integer digits and the decimals.
    EXPECT_EQ(FormatNumber(1.7976931348623157e308, Mask::TwoDecimals, '.').size(), 309U + 3U);
    EXPECT_EQ(FormatNumber(0.5, Mask::ThreeDecimals, ','), "0,500");
}

TEST(FormatSignificant, KeepsThreeDigitsWhereverThePointFalls)
{
    // Leading zeros do not count as digits but trailing ones do: 0.0001 needs "0.000100" to show
    // three. When 0.0009996 rounds up to 0.00100, one decimal fewer is written than its first
    // digit, 9, would have called for.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.002134, "0.00213"},  {0.5, "0.500"},     {2.126, "2.13"}, {10.0, "10.0"},
        {0.0001, "0.000100"},   {0.0625, "0.0625"}, // exactly three digits: nothing to round
        {0.00625, "0.00625"},                       // stored just above 0.00625
        {0.0009996, "0.00100"},                     // rounding carries into a new leading digit
        {9.996, "10.0"},        {1.125, "1.13"},    // an exact tie rounds away from zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatSignificant(c.value, 3, '.'), c.text) << c.value;
    }
    EXPECT_EQ(FormatSignificant(0.002134, 3, ','), "0,00213");
}

TEST(ReadNumber, TellsThePlaceOfTheLastDigitWritten)
{
    // The place is the exponent less the number of decimals written: "5.13e-1" gives -1 - 2 = -3.
    // It follows the text and not the value, so "0.000" gives -3, and the zero of "50" counts as a
    // written digit, giving 0.
    const std::pair<const char*, long> cases[] = {
        {"0.513", -3},  {"1", 0},  {"0", 0},  {"0.000", -3}, {"5.13e-1", -3},
        {"513E-3", -3}, {"50", 0}, {"1.", 0}, {"-0.25", -2}, {"  0.5  ", -1},
    };
    for (const auto& [text, place] : cases) {
        const ReadResult read = ReadNumber(text, '.');
        ASSERT_EQ(read.status, ReadStatus::Ok) << text;
        EXPECT_EQ(read.lastDigitPlace, place) << text;
    }
}

TEST(ShortestText, WritesLimitsAsPeopleDoAndKeepsExponentsForTheExtremes)
{
    // Fixed notation holds at 0.0001 and at 100000; 1e-7 already takes an exponent, written with
    // at least two digits.
    const std::pair<double, const char*> cases[] = {
        {100, "100"},     {37.5, "37.5"},  {100000, "100000"}, {0.0001, "0.0001"},
        {1e-12, "1e-12"}, {1e-7, "1e-07"}, {0, "0"},           {-2.5, "-2.5"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ShortestText(value), text) << text;
    }
}

// --- The public vectors -----------------------------------------------------------------

std::filesystem::path SharedVectors()
{
    return std::filesystem::path(TAVREL_SHARED_TESTDATA) / "number-text";
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would run on.
#define SKIP_WITHOUT_SHARED_VECTORS()                                                              \
    if (!std::filesystem::exists(SharedVectors())) {                                               \
        GTEST_SKIP() << "no shared number-text vectors at " << SharedVectors()                     \
                     << " (they sit beside the project, not in it)";                               \
    }

// Takes the 64 bits as base 16 digits: "3fe0000000000000" gives 0.5. Text that does not start as a
// number makes stoull throw, which fails the test.
double FromBits(const std::string& hex)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(hex, nullptr, 16)));
}

TEST(SharedVectors, ReadOkGivesExactlyTheBits)
{
    SKIP_WITHOUT_SHARED_VECTORS();
    std::ifstream in(SharedVectors() / "read_ok.tsv");
    std::string text;
    std::string bits;
    int rows = 0;
    while (in >> text >> bits) {
        ++rows;
        const ReadResult read = ReadNumber(text, '.');
        ASSERT_EQ(read.status, ReadStatus::Ok) << text;
        // Comparing bits and not doubles also tells -0.0 from 0.0.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.value),
                  std::bit_cast<std::uint64_t>(FromBits(bits)))
            << text;
    }
    // A file that is missing or empty yields no rows and would otherwise pass unnoticed.
    EXPECT_GT(rows, 0);
}

TEST(SharedVectors, ReadOverflowAndTooLongFail)
{
    SKIP_WITHOUT_SHARED_VECTORS();
    const std::pair<const char*, ReadStatus> files[] = {{"read_overflow.txt", Overflow},
                                                        {"read_too_long.txt", Invalid}};
    for (const auto& [file, status] : files) {
        std::ifstream in(SharedVectors() / file);
        std::string text;
        int rows = 0;
        // Whole lines are taken, so blanks inside a row reach the reader, which extraction with >>
        // would split.
        while (std::getline(in, text)) {
            ++rows;
            EXPECT_EQ(ReadNumber(text, '.').status, status) << file << ": " << text;
        }
        EXPECT_GT(rows, 0) << file;
    }
}

TEST(SharedVectors, FormatWritesExactlyTheText)
{
    SKIP_WITHOUT_SHARED_VECTORS();
    std::ifstream in(SharedVectors() / "format.tsv");
    std::string bits;
    std::string three;
    std::string two;
    int rows = 0;
    // The column order is fixed: bits, then the text with three decimals, then the one with two.
    while (in >> bits >> three >> two) {
        ++rows;
        const double value = FromBits(bits);
        ASSERT_EQ(FormatNumber(value, Mask::ThreeDecimals, '.'), three) << bits;
        ASSERT_EQ(FormatNumber(value, Mask::TwoDecimals, '.'), two) << bits;
    }
    EXPECT_GT(rows, 0);
}

} // namespace
} // namespace tavrel
