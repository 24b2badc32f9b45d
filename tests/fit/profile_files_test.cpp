// The fitted file's name and text.
#include "profile_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

// A sheet's name joins the file's base name with what no Windows name may hold replaced:
// the same workbook's sheets must give names every system can write side by side.
TEST(FittedProfileName, NamesASheetSafelyBesideTheFile)
{
    const std::pair<std::string, const char*> cases[] = {
        {"Cl", "lab_Cl"},
        {"A/B", "lab_A_B"},
        {R"(a\b:c*d?e"f<g>h|i)", "lab_a_b_c_d_e_f_g_h_i"},
        {"tab\there\x01\x7F", "lab_tab_here__"},
        {"day 7. ", "lab_day 7"},
        {"...", "lab_"},
        {"塩化物 2", "lab_塩化物 2"},
    };
    for (const auto& [sheet, base] : cases) {
        EXPECT_EQ(FittedProfileName("data/lab.xlsx", sheet),
                  std::string("fitted_distribution_for_") + base + ".csv")
            << sheet;
    }
    EXPECT_EQ(FittedProfileName("data/lab.xlsx", ""), FittedProfileName("data/lab.xlsx"));
}

TEST(FittedProfileText, WritesCentresAndValuesWithCrLf)
{
    const double cells[] = {0.5, 0.0625, -0.0001, 1.0};
    EXPECT_EQ(FittedProfileText(cells, 0.5, '.'),
              "0.25, 0.500\r\n0.75, 0.063\r\n1.25, -0.000\r\n1.75, 1.000\r\n");
}

} // namespace
} // namespace tavrel
