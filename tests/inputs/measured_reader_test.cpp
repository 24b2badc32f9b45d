// Reading a measured file as it comes: where lines break, which lines are numbers, what a
// bad line's message quotes, and when a file has too many lines. Every case is read in one
// piece and again one byte at a time, so no rule may depend on where a piece ends.
#include "measured_reader.h"
#include "run_error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace tavrel {
namespace {

constexpr std::size_t kMaxLines = 49;

// The values, "too many lines", or the message of the first bad line.
using Outcome = std::variant<std::vector<double>, std::string>;
const std::string kTooMany = "too many lines";

Outcome ReadInPiecesOf(const std::string& bytes, std::size_t pieceSize, char separator)
{
    MeasuredProfileReader reader(separator, kMaxLines);
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        if (reader.Take(std::string_view(bytes).substr(at, pieceSize)) == NeedOfBytes::None) {
            break;
        }
    }
    reader.Finish();
    if (reader.TooManyLines()) {
        return kTooMany;
    }
    try {
        return reader.Values();
    } catch (const FitError& error) {
        return std::string(error.what());
    }
}

struct ReadingCase {
    const char* name;
    std::string bytes;
    Outcome outcome;
    char separator = '.';
};

void PrintTo(const ReadingCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string Repeated(const std::string& text, std::size_t times)
{
    std::string all;
    for (std::size_t i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

std::string InvalidFloat(const std::string& quoted)
{
    return '"' + quoted + "\" is an invalid float";
}

const std::string kLongBadLine = std::string(1500, 'x');
const std::string kSpaces = std::string(100000, ' ');

class MeasuredReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(MeasuredReading, GivesTheSameOutcomeWhateverThePieces)
{
    const ReadingCase& c = GetParam();
    EXPECT_EQ(ReadInPiecesOf(c.bytes, c.bytes.size() + 1, c.separator), c.outcome) << "whole";
    EXPECT_EQ(ReadInPiecesOf(c.bytes, 1, c.separator), c.outcome) << "byte by byte";
}

using Values = std::vector<double>;

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, MeasuredReading,
    ::testing::Values(ReadingCase{"Empty", "", Values{}}, ReadingCase{"NoBreak", "1", Values{1}},
                      ReadingCase{"CrLfAtEnd", "1\r\n", Values{1}},
                      ReadingCase{"LfAtEnd", "1\n", Values{1}},
                      ReadingCase{"CrAtEnd", "1\r", Values{1}},
                      ReadingCase{"CrLf", "1\r\n2\r\n", Values{1, 2}},
                      ReadingCase{"CrLfNoFinalBreak", "1\r\n2", Values{1, 2}},
                      ReadingCase{"LoneCr", "0.25\r-1e-1\r3\r", Values{0.25, -0.1, 3}},
                      ReadingCase{"LfCrIsTwoBreaks", "1\n\r2", InvalidFloat("")},
                      ReadingCase{"EmptyLineBetween", "1\r\n\r\n2", InvalidFloat("")},
                      ReadingCase{"OnlyABreak", "\n", InvalidFloat("")},
                      ReadingCase{"TwoBreaksAtEnd", "1\n\n", InvalidFloat("")}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Lines, MeasuredReading,
    ::testing::Values(
        ReadingCase{"BadLineQuotedAsRead", "0.1\n 1.5x \n1e999\n", InvalidFloat(" 1.5x ")},
        ReadingCase{"FirstFailureWins", "0.1\n1e999\n 1.5x \n", "Floating point overflow"},
        ReadingCase{"ByteOrderMarkFails",
                    "\xEF\xBB\xBF"
                    "0.5\n",
                    InvalidFloat("\xEF\xBB\xBF"
                                 "0.5")},
        ReadingCase{"CommaLocale", " 0.5\t\n0,5\n", Values{0.5, 0.5}, ','},
        ReadingCase{"OnlyTheFirstSeparatorReads", "1.234,5\n", InvalidFloat("1.234,5"), ','},
        ReadingCase{"BlankInsideTheNumber", "1 2\n", InvalidFloat("1 2")},
        ReadingCase{"ControlByteSeparator", "\t5\n1\t5\n", Values{0.5, 1.5}, '\t'},
        // Blanks around a number and anything after a NUL are allowed, however long.
        ReadingCase{"LongBlanksAroundANumber", kSpaces + "0.5" + kSpaces + "\n", Values{0.5}},
        ReadingCase{"AnythingAfterANul", std::string("0.5\0", 4) + kLongBadLine + "\n7",
                    Values{0.5, 7}},
        ReadingCase{"LongestNumber", " 1." + std::string(253, '0') + " ", Values{1}},
        ReadingCase{"NumberTooLong", " 1." + std::string(254, '0') + " ",
                    InvalidFloat(" 1." + std::string(254, '0') + " ")},
        ReadingCase{"BadLineOf1000BytesWhole", std::string(1000, 'x'),
                    InvalidFloat(std::string(1000, 'x'))},
        ReadingCase{"LongBadLineCut", "0.5\n" + kLongBadLine + "\n0.5\n",
                    InvalidFloat(std::string(1000, 'x') + "...")}),
    [](const auto& test) { return std::string(test.param.name); });

// A file is refused for its number of lines before any line is judged, the way the whole
// file reads: a bad line among 50 still gives the count.
INSTANTIATE_TEST_SUITE_P(
    LineCount, MeasuredReading,
    ::testing::Values(ReadingCase{"FortyNine", Repeated("0.5\r\n", 49), Values(49, 0.5)},
                      ReadingCase{"FiftyWithoutFinalBreak", Repeated("0.5\r\n", 49) + "0.5",
                                  kTooMany},
                      ReadingCase{"FiftyEmpty", Repeated("\n", 50), kTooMany},
                      ReadingCase{"BadLineAmongFifty", "abc\n" + Repeated("0.5\n", 49), kTooMany},
                      ReadingCase{"TenMillionEmpty", Repeated("\n", 10'000'000), kTooMany}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(MeasuredReadingNeeds, NoBytesOnceRefusedAndNoZerosOnceOnlyLineBreaksCount)
{
    MeasuredProfileReader reader('.', kMaxLines);
    EXPECT_EQ(reader.Take("0.5\n"), NeedOfBytes::All);
    // A bad line settles the outcome but for the count: zero bytes inside a line change
    // nothing, while one after a break starts a line, which counts.
    EXPECT_EQ(reader.Take("abc"), NeedOfBytes::All) << "the line may still end well";
    EXPECT_EQ(reader.Take("\n"), NeedOfBytes::All);
    EXPECT_EQ(reader.Take(std::string_view("\0", 1)), NeedOfBytes::NonZeroBytes);
    EXPECT_EQ(reader.Take(Repeated("\n", 47)), NeedOfBytes::All);
    EXPECT_EQ(reader.Take(std::string_view("\0", 1)), NeedOfBytes::None);
    EXPECT_TRUE(reader.TooManyLines());
}

TEST(MeasuredReading, FinestLastDigitIsTheRoundingOfTheValues)
{
    const std::pair<const char*, double> cases[] = {
        {"0\n1\n0.513\n", 0.001}, // 0 and 1 printed short beside three-decimal values
        {"0.5\n0.25\n", 0.01},
        {"5.13e-1\n", 0.001},
        {"1\n0\n", 1.0},
    };
    for (const auto& [bytes, unit] : cases) {
        MeasuredProfileReader reader('.', kMaxLines);
        (void)reader.Take(bytes);
        reader.Finish();
        EXPECT_DOUBLE_EQ(reader.LastDigitUnit(), unit) << bytes;
    }
}

} // namespace
} // namespace tavrel
