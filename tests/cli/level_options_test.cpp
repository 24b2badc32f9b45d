// Levels fitted with the factor and values weighed by their uncertainties, through tavrel-fit
// in process: the levels come back with their intervals on every output that tells them, the
// records gain their fields only when asked, and every bad request is refused with nothing
// written.
#include "exact_profile.h"
#include "in_process_fit.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tavrel::testing::FitWith;
using tavrel::testing::InProcessOutput;
using tavrel::testing::ScratchDir;

// Mass percent from halves that started at 3.2 % and 0.15 % (not the 0.05 % the lab meant),
// 20 slices of 1 cm after 150 h, factor 0.42, each value to three decimals and with the
// uncertainty column of a lab's sheet.
std::string MassPercentTable()
{
    tavrel::FitInputs inputs;
    inputs.hours = 150;
    inputs.model.kind = tavrel::ModelKind::Continuous;
    inputs.model.temperatureLaw = tavrel::TemperatureLaw::Viscosity;
    const std::vector<double> profile = tavrel::testing::ExactSlices(20, inputs, 0.42);
    std::string table = "Cl (mass %),sd\n";
    for (const double c : profile) {
        char value[32];
        std::snprintf(value, sizeof value, "%.3f", 0.15 + c * (3.2 - 0.15));
        table += std::string(value) + ",0.002\n";
    }
    return table;
}

const std::vector<std::string> kContinuous = {"--model", "continuous",     "--hours",
                                              "150",     "--value-column", "Cl (mass %)"};

std::vector<std::string> With(std::vector<std::string> arguments,
                              const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::string ReadAll(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LevelOptions, FittedLevelsComeBackWithTheirIntervalsOnEveryOutput)
{
    const ScratchDir dir;
    dir.Write("cl.csv", MassPercentTable());

    const InProcessOutput single = FitWith(With({"cl.csv", "--fit-levels"}, kContinuous));
    ASSERT_EQ(single.exitCode, 0) << single.err;
    EXPECT_EQ(single.out, "Tortuosity = 0.420\n");
    EXPECT_NE(single.err.find("\nlevel high: 3.2"), std::string::npos) << single.err;
    EXPECT_NE(single.err.find("\nlevel low: 0.15"), std::string::npos) << single.err;
    // The fitted file shows the profile between the fitted levels, in mass %.
    const std::string fitted = ReadAll("fitted_distribution_for_cl.csv");
    EXPECT_NE(fitted.find(", 0.15"), std::string::npos) << fitted;

    const InProcessOutput json = FitWith(With({"cl.csv", "--fit-levels", "--json"}, kContinuous));
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json record = nlohmann::json::parse(json.out);
    EXPECT_NEAR(record["level_high"].get<double>(), 3.2, 0.005);
    EXPECT_NEAR(record["level_low"].get<double>(), 0.15, 0.005);
    EXPECT_LE(record["level_low_interval_low"].get<double>(), 0.15);
    EXPECT_GE(record["level_low_interval_high"].get<double>(), 0.15);
    EXPECT_EQ(record["degrees_of_freedom"], 17);
    EXPECT_EQ(record["covariance"]["parameters"],
              nlohmann::json({"factor", "level_high", "level_low"}));
    EXPECT_EQ(record["covariance"]["matrix"].size(), 3U);
    EXPECT_EQ(record["residuals"].size(), 20U);
    EXPECT_NEAR(record["mass_measured"].get<double>(), record["mass_started"].get<double>(), 0.005);
    EXPECT_TRUE(record["chi_square"].is_null());

    // The summary gains the same fields after the others; the plot gains its residual panel.
    dir.Write("cl2.csv", MassPercentTable());
    const InProcessOutput batch = FitWith(
        With({"cl.csv", "cl2.csv", "--fit-levels", "--summary", "summary.csv", "--plot", "plots"},
             kContinuous));
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    const std::string summary = ReadAll("summary.csv");
    EXPECT_NE(summary.find(",level_high,level_low,level_high_interval_low,"), std::string::npos)
        << summary;
    const std::string plot = ReadAll("plots/cl.svg");
    EXPECT_NE(plot.find("residual (measured - fitted)"), std::string::npos);
    // Taller by the panel's room: 440 + 148.
    EXPECT_NE(plot.find("height=\"588\""), std::string::npos);
}

TEST(LevelOptions, StatedUncertaintiesWeighTheFitAndKeepPlainRecordsAsTheyWere)
{
    const ScratchDir dir;
    dir.Write("cl.csv", MassPercentTable());
    const std::vector<std::string> given = With({"cl.csv", "--levels", "3.2,0.15"}, kContinuous);

    const InProcessOutput plain = FitWith(With(given, {"--json"}));
    const InProcessOutput column = FitWith(With(given, {"--json", "--sd-column", "sd"}));
    const InProcessOutput one = FitWith(With(given, {"--json", "--sd", "0.002"}));
    ASSERT_EQ(column.exitCode, 0) << column.err;
    EXPECT_EQ(nlohmann::json::parse(plain.out).count("chi_square"), 0U);
    nlohmann::json weighted = nlohmann::json::parse(column.out);
    nlohmann::json oneForAll = nlohmann::json::parse(one.out);
    // The records name the columns read, which the sd column is one of.
    EXPECT_EQ(weighted["columns"], "value \"Cl (mass %)\"; sd \"sd\"");
    EXPECT_EQ(oneForAll["columns"], "value \"Cl (mass %)\"");
    weighted.erase("columns");
    oneForAll.erase("columns");
    EXPECT_EQ(weighted, oneForAll) << "a column of equal values is one sd";
    // Rounding to three decimals leaves about 0.0003; an sd of 0.002 covers it well.
    EXPECT_LT(weighted["chi_square"].get<double>(), 19.0);
    EXPECT_EQ(weighted["note"], nullptr);

    // Stated uncertainties far below the misfit are called out.
    const InProcessOutput tight = FitWith(With(given, {"--sd", "0.00001"}));
    EXPECT_NE(tight.err.find("note: the misfit is far larger than the stated uncertainties"),
              std::string::npos)
        << tight.err;
}

struct BadRequest {
    const char* name;
    std::string table;
    std::vector<std::string> options;
    int exitCode;
    std::string errStart; // what the error output begins with
};

void PrintTo(const BadRequest& request, std::ostream* out)
{
    *out << request.name;
}

class BadLevelRequest : public ::testing::TestWithParam<BadRequest> {};

TEST_P(BadLevelRequest, IsRefusedAndWritesNothing)
{
    const ScratchDir dir;
    dir.Write("t.csv", GetParam().table);
    const InProcessOutput fit =
        FitWith(With({"t.csv", "--model", "continuous"}, GetParam().options));
    EXPECT_EQ(fit.exitCode, GetParam().exitCode) << fit.err;
    EXPECT_EQ(fit.err.substr(0, GetParam().errStart.size()), GetParam().errStart) << fit.err;
    EXPECT_EQ(fit.out, "");
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_t.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelRequest,
    ::testing::Values(
        BadRequest{
            "both levels fitted and given",
            "0.1\n0.2\n0.6\n0.9\n",
            {"--fit-levels", "--levels", "1,0"},
            2,
            "tavrel-fit: --fit-levels: not with --levels: write fit for a level to fit, as in "
            "--levels 2.4,fit"},
        BadRequest{"a level that is neither a number nor fit",
                   "0.1\n0.2\n0.6\n0.9\n",
                   {"--levels", "2.4,fitted"},
                   2,
                   "tavrel-fit: --levels: expected HIGH,LOW, either of them a number or fit"},
        BadRequest{"an uncertainty of zero",
                   "0.1\n0.2\n0.6\n0.9\n",
                   {"--sd", "0"},
                   2,
                   "tavrel-fit: --sd: must lie between"},
        BadRequest{"a negative uncertainty",
                   "0.1\n0.2\n0.6\n0.9\n",
                   {"--sd", "-0.01"},
                   2,
                   "tavrel-fit: --sd: must lie between"},
        BadRequest{"one uncertainty and a column of them",
                   "v,sd\n0.1,0.01\n0.2,0.01\n0.6,0.01\n0.9,0.01\n",
                   {"--sd", "0.01", "--sd-column", "sd"},
                   2,
                   "tavrel-fit: --sd excludes --sd-column"},
        BadRequest{"a missing uncertainty",
                   "v,sd\n0.1,0.01\n0.2,\n0.6,0.01\n0.9,0.01\n",
                   {"--value-column", "v", "--sd-column", "sd"},
                   1,
                   "\"t.csv\", row 3, column \"sd\": the value has no uncertainty"},
        BadRequest{"an uncertainty of zero in the column",
                   "v,sd\n0.1,0.01\n0.2,0\n0.6,0.01\n0.9,0.01\n",
                   {"--value-column", "v", "--sd-column", "sd"},
                   1,
                   "\"t.csv\", row 3, column \"sd\": \"0\" is not an uncertainty above 0"},
        BadRequest{"levels fitted on three slices",
                   "0.1\n0.5\n0.9\n",
                   {"--levels", "fit,0"},
                   1,
                   "\"t.csv\" holds 3 values: fitting the levels takes at least 4"},
        BadRequest{"levels fitted to a flat profile",
                   "0.5\n0.5\n0.5\n0.5\n0.5\n0.5\n",
                   {"--fit-levels"},
                   1,
                   "The values do not tell the two levels apart"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

} // namespace
