// One factor for a series of specimens, through tavrel-fit in process: five specimens of one
// material, each with its own time, temperature and levels, give back the factor they were
// made with; an outlier among them is named; and a series that cannot share a factor is
// refused before anything is written.
#include "exact_profile.h"
#include "in_process_fit.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tavrel::ConcentrationLevels;
using tavrel::FitInputs;
using tavrel::testing::FitWith;
using tavrel::testing::InProcessOutput;
using tavrel::testing::ScratchDir;

struct Specimen {
    const char* file;
    double hours;
    double temperature;
    ConcentrationLevels levels;
    double factor;
    bool descending = false;
};

// The specimen's profile by the diffusion equation, in its own unit, to six decimals.
std::string ProfileOf(const Specimen& specimen)
{
    FitInputs inputs;
    inputs.hours = specimen.hours;
    inputs.temperature = specimen.temperature;
    inputs.descending = specimen.descending;
    inputs.model.kind = tavrel::ModelKind::Continuous;
    inputs.model.temperatureLaw = tavrel::TemperatureLaw::Viscosity;
    std::string text;
    for (const double c : tavrel::testing::ExactSlices(16, inputs, specimen.factor)) {
        char line[32];
        std::snprintf(line, sizeof line, "%.6f\n", specimen.levels.FromModel(c));
        text += line;
    }
    return text;
}

// Writes the specimens' files and a plan of them; `group` names each one's series.
void WriteSeries(const ScratchDir& dir, const std::vector<Specimen>& series,
                 const std::vector<std::string>& groups = {})
{
    std::string plan =
        groups.empty() ? "file,hours,temperature\n" : "file,hours,temperature,group\n";
    for (std::size_t i = 0; i < series.size(); ++i) {
        dir.Write(series[i].file, ProfileOf(series[i]));
        std::ostringstream row;
        row << series[i].file << ',' << series[i].hours << ',' << series[i].temperature;
        if (!groups.empty()) {
            row << ',' << groups[i];
        }
        plan += row.str() + "\n";
    }
    dir.Write("plan.csv", plan);
}

// Five specimens of one mortar, the lab's starting levels a little off in each.
std::vector<Specimen> FiveSpecimens(double trueFactor)
{
    return {{"s1.txt", 24, 20, {3.21, 0.05}, trueFactor},
            {"s2.txt", 48, 25, {3.12, 0.11}, trueFactor},
            {"s3.txt", 72, 10, {3.30, 0.02}, trueFactor},
            {"s4.txt", 96, 30, {2.95, 0.08}, trueFactor},
            {"s5.txt", 150, 23, {3.18, 0.15}, trueFactor}};
}

std::vector<nlohmann::json> Records(const std::string& lines)
{
    std::vector<nlohmann::json> records;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

const std::vector<std::string> kSharedFit = {
    "--plan", "plan.csv", "--model", "continuous", "--fit-levels", "--shared-factor", "--json"};

TEST(SharedFactor, FiveSpecimensWithTheirOwnTimesTemperaturesAndLevelsGiveBackTheirFactor)
{
    const ScratchDir dir;
    WriteSeries(dir, FiveSpecimens(0.37));
    const InProcessOutput fit = FitWith(kSharedFit);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    const std::vector<nlohmann::json> records = Records(fit.out);
    ASSERT_EQ(records.size(), 5U);
    for (const nlohmann::json& record : records) {
        EXPECT_NEAR(record["factor"].get<double>(), 0.37, 0.001) << record["file"];
        EXPECT_NEAR(record["own_factor"].get<double>(), 0.37, 0.001) << record["file"];
        EXPECT_LE(record["interval_low"].get<double>(), 0.37);
        EXPECT_GE(record["interval_high"].get<double>(), 0.37);
        EXPECT_EQ(record["separate_test"], "F");
        EXPECT_EQ(record["separate_df1"], 4);
        // 80 values less 5 factors and 10 levels.
        EXPECT_EQ(record["separate_df2"], 65);
        EXPECT_EQ(record["note"], nullptr) << record["note"];
    }
    EXPECT_NEAR(records[3]["level_high"].get<double>(), 2.95, 0.003);
    EXPECT_NEAR(records[4]["level_low"].get<double>(), 0.15, 0.003);
    EXPECT_TRUE(std::filesystem::exists("fitted_distribution_for_s3.csv"));

    // Stated uncertainties turn the test into the drop in chi-square, and the interval still
    // holds the true factor.
    std::vector<std::string> weighted = kSharedFit;
    weighted.insert(weighted.end(), {"--sd", "0.00002"});
    const InProcessOutput chiSquare = FitWith(weighted);
    ASSERT_EQ(chiSquare.exitCode, 0) << chiSquare.err;
    const nlohmann::json first = Records(chiSquare.out).front();
    EXPECT_EQ(first["separate_test"], "chi-square");
    EXPECT_GT(first["separate_p"].get<double>(), 0.05);
    EXPECT_LE(first["interval_low"].get<double>(), 0.37);
    EXPECT_GE(first["interval_high"].get<double>(), 0.37);
}

TEST(SharedFactor, AnOutlierSpecimenIsNamed)
{
    const ScratchDir dir;
    std::vector<Specimen> series = FiveSpecimens(0.37);
    series[2].factor = 0.6;
    WriteSeries(dir, series);
    const InProcessOutput fit = FitWith(kSharedFit);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    const std::vector<nlohmann::json> records = Records(fit.out);
    ASSERT_EQ(records.size(), 5U);
    EXPECT_LT(records[0]["separate_p"].get<double>(), 0.05);
    const std::string note = records[0]["note"].get<std::string>();
    EXPECT_NE(note.find("separate factors fit the series significantly better (F = "),
              std::string::npos)
        << note;
    EXPECT_NE(note.find("\"s3.txt\""), std::string::npos) << note;
    EXPECT_NEAR(records[2]["own_factor"].get<double>(), 0.6, 0.001);
    for (std::size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ(records[k]["disagrees"], k == 2) << records[k]["file"];
    }
}

TEST(SharedFactor, GroupsOfAPlanEachShareTheirOwnFactor)
{
    const ScratchDir dir;
    std::vector<Specimen> series = FiveSpecimens(0.37);
    series[3].factor = 0.2;
    series[4].factor = 0.2;
    WriteSeries(dir, series, {"M1", "M1", "M1", "M2", "M2"});
    const InProcessOutput fit = FitWith(kSharedFit);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    const std::vector<nlohmann::json> records = Records(fit.out);
    ASSERT_EQ(records.size(), 5U);
    EXPECT_EQ(records[0]["group"], "M1");
    EXPECT_NEAR(records[0]["factor"].get<double>(), 0.37, 0.001);
    EXPECT_EQ(records[4]["group"], "M2");
    EXPECT_NEAR(records[4]["factor"].get<double>(), 0.2, 0.001);
}

struct RefusedSeries {
    const char* name;
    std::vector<std::string> groups;
    std::vector<std::string> options;
    bool reverseOne;
    std::string err;
};

void PrintTo(const RefusedSeries& refused, std::ostream* out)
{
    *out << refused.name;
}

class RefusedSharedFit : public ::testing::TestWithParam<RefusedSeries> {};

TEST_P(RefusedSharedFit, WritesNothing)
{
    const ScratchDir dir;
    std::vector<Specimen> series = FiveSpecimens(0.37);
    series[1].descending = GetParam().reverseOne;
    WriteSeries(dir, series, GetParam().groups);
    std::vector<std::string> arguments = {"--plan",     "plan.csv",  "--model",
                                          "continuous", "--summary", "summary.csv"};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const InProcessOutput fit = FitWith(arguments);
    EXPECT_EQ(fit.exitCode, 2) << fit.err;
    EXPECT_EQ(fit.err, GetParam().err);
    EXPECT_EQ(fit.out, "");
    EXPECT_FALSE(std::filesystem::exists("summary.csv"));
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_s1.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedSharedFit,
    ::testing::Values(
        RefusedSeries{"a group of one",
                      {"A", "A", "B", "B", "C"},
                      {"--shared-factor", "--fit-levels"},
                      false,
                      "tavrel-fit: --shared-factor: the group \"C\" holds one file, "
                      "\"s5.txt\": a shared factor needs two or more: nothing was fitted\n"},
        RefusedSeries{"a specimen fitted against its direction",
                      {},
                      {"--shared-factor", "--fit-levels"},
                      true,
                      "tavrel-fit: \"s2.txt\" runs against the direction it is fitted in "
                      "(ascending): a shared factor takes each specimen in the direction given "
                      "for it. Give its own (--descending, or a \"descending\" column in the "
                      "plan), or leave it out of the group: nothing was fitted\n"},
        RefusedSeries{"groups without a shared factor",
                      {"A", "A", "A", "B", "B"},
                      {"--fit-levels"},
                      false,
                      "tavrel-fit: the plan's \"group\" column groups specimens that share a "
                      "factor: give --shared-factor, or leave the column out: nothing was "
                      "fitted\n"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

} // namespace
