// tavrel-fit's choice of the free-solution coefficient: the temperature law, the salts, a
// coefficient given in m²/s, and where the records and plots show what was used.
#include "command_line.h"
#include "file_bytes.h"
#include "in_process_fit.h"
#include "scratch_dir.h"
#include "tavrel_fit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

using cli::ParseCommandLine;

ModelChoice ParsedModel(std::vector<std::string> options)
{
    options.insert(options.begin(), "profile.txt");
    const cli::ParsedCommandLine parsed = ParseCommandLine(options);
    EXPECT_TRUE(parsed.runFit) << parsed.err;
    return parsed.options.model;
}

TEST(TemperatureLawOption, DefaultsToTheModelsOwnLaw)
{
    const struct {
        std::vector<std::string> options;
        TemperatureLaw law;
    } cases[] = {
        {{}, TemperatureLaw::Linear},
        {{"--model", "cell"}, TemperatureLaw::Linear},
        {{"--model", "continuous"}, TemperatureLaw::Viscosity},
        {{"--temperature-law", "viscosity"}, TemperatureLaw::Viscosity},
        {{"--model", "continuous", "--temperature-law", "linear"}, TemperatureLaw::Linear},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParsedModel(c.options).temperatureLaw, c.law)
            << ::testing::PrintToString(c.options);
    }
}

TEST(SoluteOption, TakesEverySaltInAnyLetterCase)
{
    // The window's two stay its solutes, with its coefficients; the others stand in for them.
    const struct {
        const char* text;
        Solute solute;
        std::optional<Salt> otherSalt;
    } cases[] = {{"nacl", Solute::NaCl, std::nullopt},   {"CACL2", Solute::CaCl2, std::nullopt},
                 {"kcl", kDefaultSolute, Salt::KCl},     {"NA2so4", kDefaultSolute, Salt::Na2SO4},
                 {"MgSO4", kDefaultSolute, Salt::MgSO4}, {"nano3", kDefaultSolute, Salt::NaNO3},
                 {"Kno3", kDefaultSolute, Salt::KNO3}};
    for (const auto& c : cases) {
        const cli::ParsedCommandLine parsed = ParseCommandLine({"profile.txt", "--solute", c.text});
        ASSERT_TRUE(parsed.runFit) << c.text << ": " << parsed.err;
        EXPECT_EQ(parsed.options.solute, c.solute) << c.text;
        EXPECT_EQ(parsed.options.otherSalt, c.otherSalt) << c.text;
        EXPECT_FALSE(parsed.options.model.givenCoefficient.has_value());
    }
}

TEST(CoefficientOptions, RefuseWhatTheyCannotUse)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--temperature-law", "exponential"},
        {"--temperature-law", "Viscosity"},
        {"--temperature-law", ""},
        {"--solute", "NaBr"},
        {"--d0", "1.5e-9", "--solute", "NaCl"},
        {"--solute", "KCl", "--d0", "1.5e-9"},
        {"--d0", "9e-13"},
        {"--d0", "2e-7"},
        {"--d0", "1.5e-9 m2/s"},
        {"--d0", "0"},
    };
    for (const auto& options : cases) {
        std::vector<std::string> arguments = {"profile.txt"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const cli::ParsedCommandLine parsed = ParseCommandLine(arguments);
        const std::string shown = ::testing::PrintToString(options);
        EXPECT_FALSE(parsed.runFit) << shown;
        EXPECT_EQ(parsed.exitCode, 2) << shown;
        EXPECT_NE(parsed.err.find(options[0]), std::string::npos) << shown << ": " << parsed.err;
    }
}

TEST(GivenCoefficient, OfNaClGivesNaClsResult)
{
    // 1.5e-9 m²/s is NaCl's 0.054 squared slices per hour of 1 cm slices.
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const InProcessOutput fit = FitWith({"profile.txt", "--d0", "1.5e-9"});
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_EQ(fit.out, "Tortuosity = 0.500\n");
}

TEST(Records, NameTheLawAndTheCoefficientAtTheTemperature)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    // At 60 °C NaCl's 1.5e-9 m²/s becomes 1.5e-9 × 333.2 / 298.2 = 1.676056e-9 by the
    // linear law and 1.5e-9 × 2.1338845 = 3.200827e-9 by the viscosity law; KCl's
    // 1.993795e-9 stays as it is at 25 °C.
    const struct {
        std::vector<std::string> options;
        nlohmann::json solute;
        const char* law;
        double squareMetresPerSecond;
    } cases[] = {
        {{"--temperature", "60"}, "NaCl", "linear", 1.676056e-9},
        {{"--temperature", "60", "--model", "continuous"}, "NaCl", "viscosity", 3.200827e-9},
        {{"--temperature", "60", "--d0", "1.5e-9", "--temperature-law", "viscosity"},
         nullptr,
         "viscosity",
         3.200827e-9},
        {{"--solute", "kcl", "--slice-length", "0.5"}, "KCl", "linear", 1.993795e-9},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"profile.txt", "--json"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const InProcessOutput fit = FitWith(arguments);
        ASSERT_EQ(fit.exitCode, 0) << fit.err;
        const auto record = nlohmann::json::parse(fit.out);
        const std::string shown = ::testing::PrintToString(c.options);
        EXPECT_EQ(record["solute"], c.solute) << shown;
        EXPECT_EQ(record["temperature_law"], c.law) << shown;
        // Six significant digits, as the other coefficients.
        EXPECT_NEAR(record["free_solution_coefficient_m2_s"].get<double>(), c.squareMetresPerSecond,
                    c.squareMetresPerSecond * 1e-5)
            << shown;
    }
}

TEST(Plot, CaptionNamesTheCoefficientAndItsLaw)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const struct {
        std::vector<std::string> options;
        const char* caption;
    } cases[] = {
        {{}, "D0 = 1.50e-09 m²/s at 25 °C (linear law)"},
        {{"--model", "continuous", "--temperature", "60"},
         "D0 = 3.20e-09 m²/s at 60 °C (viscosity law)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"profile.txt", "--plot", "plots"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(FitWith(arguments).exitCode, 0);
        const std::string svg = ReadBytes(dir.Path() / "plots" / "profile.svg");
        EXPECT_NE(svg.find(std::string(">") + c.caption + "</text>"), std::string::npos)
            << c.caption;
    }
}

} // namespace
} // namespace tavrel::testing
