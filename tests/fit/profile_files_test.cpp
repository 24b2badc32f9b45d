// The fitted file's name and text.
#include "profile_files.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrel {
namespace {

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
