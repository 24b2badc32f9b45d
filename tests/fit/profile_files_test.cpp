// The measured file's lines and the fitted file's name.
#include "fit_error.h"
#include "profile_files.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace tavrel {
namespace {

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LinesCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineBreaks : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineBreaks, SplitIntoLines)
{
    const auto split = SplitLines(GetParam().bytes);
    EXPECT_EQ(std::vector<std::string>(split.begin(), split.end()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LineBreaks,
    ::testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"NoBreak", "1", {"1"}},
                      LinesCase{"CrLfAtEnd", "1\r\n", {"1"}}, LinesCase{"LfAtEnd", "1\n", {"1"}},
                      LinesCase{"CrAtEnd", "1\r", {"1"}},
                      LinesCase{"CrLf", "1\r\n2\r\n", {"1", "2"}},
                      LinesCase{"CrLfNoFinalBreak", "1\r\n2", {"1", "2"}},
                      LinesCase{"LoneCr", "1\r2", {"1", "2"}},
                      LinesCase{"LfCrIsTwoBreaks", "1\n\r2", {"1", "", "2"}},
                      LinesCase{"EmptyLineBetween", "1\r\n\r\n2", {"1", "", "2"}},
                      LinesCase{"OnlyABreak", "\n", {""}},
                      LinesCase{"TwoBreaksAtEnd", "1\n\n", {"1", ""}}),
    [](const auto& test) { return std::string(test.param.name); });

std::string MessageOf(const std::string& bytes, char separator = '.')
{
    try {
        const auto lines = SplitLines(bytes);
        (void)ParseMeasuredValues(lines, separator);
    } catch (const FitError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(MeasuredValues, FailOnTheFirstBadLineQuotedAsRead)
{
    EXPECT_EQ(MessageOf("1\r\n\r\n2"), "\"\" is an invalid float");
    EXPECT_EQ(MessageOf("0.1\n 1.5x \n1e999\n"), "\" 1.5x \" is an invalid float");
    EXPECT_EQ(MessageOf("0.1\n1e999\n 1.5x \n"), "Floating point overflow");
    EXPECT_EQ(MessageOf("0.5\n\n"), "\"\" is an invalid float");
    EXPECT_EQ(MessageOf("\xEF\xBB\xBF"
                        "0.5\n"),
              "\"\xEF\xBB\xBF"
              "0.5\" is an invalid float");
    EXPECT_EQ(MessageOf(" 0.5\t\n0,5\n", ','), "accepted");
}

TEST(MeasuredValues, KeepFileOrder)
{
    const auto lines = SplitLines("0.25\r-1e-1\r3\r");
    EXPECT_EQ(ParseMeasuredValues(lines, '.'), (std::vector<double>{0.25, -0.1, 3.0}));
}

TEST(FittedProfileName, TakesTheBaseNameOfTheMeasuredFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\data\profile.txt)", "profile"},
        {R"(C:\data.old\profile)", "profile"},
        {"C:/data/profile.csv", "profile"},
        {"C:profile.txt", "profile"},
        {R"(C:\data\a.b.txt)", "a.b"},
        {R"(C:\data\profile.)", "profile"},
        {R"(C:\data\.txt)", ""},
        {R"(D:\x\run.1.dat)", "run.1"},
        {"/home/lab/2026/specimen 7.txt", "specimen 7"},
        {"", ""},
    };
    for (const auto& [text, base] : cases) {
        EXPECT_EQ(FittedProfileName(text), std::string("fitted_distribution_for_") + base + ".csv")
            << text;
    }
}

TEST(FittedProfileText, WritesCentresAndValuesWithCrLf)
{
    const double cells[] = {0.5, 0.0625, -0.0001, 1.0};
    EXPECT_EQ(FittedProfileText(cells, 0.5, '.'),
              "0.25, 0.500\r\n0.75, 0.063\r\n1.25, -0.000\r\n1.75, 1.000\r\n");
}

} // namespace
} // namespace tavrel
