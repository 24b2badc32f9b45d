// The free-solution coefficient a run fits with: the viscosity of water that carries it
// across temperatures, the two temperature laws, the salts' coefficients at 25 °C, and a
// coefficient given in m²/s.
#include "disk_files.h"
#include "fit_inputs.h"
#include "fit_run.h"
#include "run_error.h"
#include "salt_coefficients.h"
#include "temperature_law.h"
#include "water_viscosity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace tavrel::testing {
namespace {

TEST(WaterViscosity, MatchesTheReleasesVerificationValues)
{
    // IAPWS SR6-08(2011), Table 8 (values for computer-program verification), in µPa·s,
    // to the digits printed there: each must agree to half a unit in its last digit.
    const struct {
        double kelvin;
        double micropascalSeconds;
        double lastDigit;
    } checks[] = {{260.0, 3058.36075, 1e-5}, {298.15, 889.996774, 1e-6}, {375.0, 276.207245, 1e-6}};
    for (const auto& check : checks) {
        EXPECT_NEAR(WaterViscosityMicropascalSeconds(check.kelvin), check.micropascalSeconds,
                    check.lastDigit / 2)
            << check.kelvin << " K";
    }
}

TEST(TemperatureLaw, CarriesTheCoefficientAsComputedByHand)
{
    // NaCl's 0.054 squared slices per hour at 25 °C.
    // linear:    (T + 273.2) / 298.2 × 0.054
    //   0 °C:    273.2 / 298.2 × 0.054 = 0.9161636 × 0.054 = 0.04947284
    //   60 °C:   333.2 / 298.2 × 0.054 = 1.1173709 × 0.054 = 0.06033803
    //   100 °C:  373.2 / 298.2 × 0.054 = 1.2515091 × 0.054 = 0.06758149
    // viscosity: (T / 298.15 K) × η(25 °C) / η(T) × 0.054, η in µPa·s from the correlation
    //   (η(25 °C) = 889.996774, η(0 °C) = 1791.782430, η(60 °C) = 466.039294,
    //    η(100 °C) = 281.581063):
    //   0 °C:    273.15 / 298.15 × 889.996774 / 1791.782430 × 0.054 = 0.4550609 × 0.054
    //            = 0.02457329
    //   60 °C:   333.15 / 298.15 × 889.996774 / 466.039294 × 0.054 = 2.1338845 × 0.054
    //            = 0.1152298
    //   100 °C:  373.15 / 298.15 × 889.996774 / 281.581063 × 0.054 = 3.9557936 × 0.054
    //            = 0.2136129
    // At 25 °C both give 0.054.
    const struct {
        TemperatureLaw law;
        double celsius;
        double expected;
    } cases[] = {
        {TemperatureLaw::Linear, 0, 0.04947284},    {TemperatureLaw::Linear, 25, 0.054},
        {TemperatureLaw::Linear, 60, 0.06033803},   {TemperatureLaw::Linear, 100, 0.06758149},
        {TemperatureLaw::Viscosity, 0, 0.02457329}, {TemperatureLaw::Viscosity, 25, 0.054},
        {TemperatureLaw::Viscosity, 60, 0.1152298}, {TemperatureLaw::Viscosity, 100, 0.2136129},
    };
    for (const auto& c : cases) {
        // The hand values carry seven significant digits.
        EXPECT_NEAR(CoefficientAtTemperature(0.054, c.celsius, c.law), c.expected,
                    c.expected * 1e-6)
            << TemperatureLawName(c.law) << " at " << c.celsius << " °C";
    }
    // Stokes-Einstein leaves the coefficient at its reference temperature exactly as given.
    EXPECT_EQ(CoefficientAtTemperature(0.054, 25, TemperatureLaw::Viscosity), 0.054);
}

TEST(TemperatureLaw, LinearStaysTheWindowsRuleToTheBit)
{
    // The window's results are defined by this expression in extended precision.
    for (const double celsius : {0.0, 7.3, 25.0, 37.5, 100.0}) {
        const auto expected = static_cast<double>((static_cast<long double>(celsius) + 273.2L) /
                                                  298.2L * static_cast<long double>(0.0432));
        TFitRun run;
        run.N = 2;
        SetUpModel(run, SourcesOf({.temperature = celsius, .solute = Solute::CaCl2}, DiskFiles()));
        EXPECT_EQ(run.D0, expected) << celsius << " °C";
    }
}

TEST(SaltCoefficients, FollowNernstHaskellFromTheHandbooksIons)
{
    // D = (z+ + z-) D+ D- / (z+ D+ + z- D-), the ions' coefficients in 1e-9 m²/s from the
    // CRC Handbook's "Ionic conductivity and diffusion at infinite dilution": Na+ 1.334,
    // K+ 1.957, Mg2+ 0.706, Ca2+ 0.792, Cl- 2.032, NO3- 1.902, SO4 2- 1.065.
    const struct {
        Salt salt;
        double expected; // 1e-9 m²/s
    } salts[] = {
        // (1 + 1) × 1.334 × 2.032 / (1.334 + 2.032) = 5.421376 / 3.366
        {Salt::NaCl, 1.610629},
        // (2 + 1) × 0.792 × 2.032 / (2 × 0.792 + 2.032) = 4.828032 / 3.616
        {Salt::CaCl2, 1.335186},
        // (1 + 1) × 1.957 × 2.032 / (1.957 + 2.032) = 7.953248 / 3.989
        {Salt::KCl, 1.993795},
        // (1 + 2) × 1.334 × 1.065 / (1.334 + 2 × 1.065) = 4.262130 / 3.464
        {Salt::Na2SO4, 1.230407},
        // (2 + 2) × 0.706 × 1.065 / (2 × 0.706 + 2 × 1.065) = 3.007560 / 3.542
        {Salt::MgSO4, 0.849113},
        // (1 + 1) × 1.334 × 1.902 / (1.334 + 1.902) = 5.074536 / 3.236
        {Salt::NaNO3, 1.568151},
        // (1 + 1) × 1.957 × 1.902 / (1.957 + 1.902) = 7.444428 / 3.859
        {Salt::KNO3, 1.929108},
    };
    for (const auto& salt : salts) {
        EXPECT_NEAR(HandbookCoefficient(salt.salt) * 1e9, salt.expected, 1e-6)
            << SaltName(salt.salt);
    }
}

TEST(SaltCoefficients, AreWhatARunStartsFromAt25Degrees)
{
    // The window's two keep the values its results rest on; the others are the handbook's,
    // in squared slices per hour (1 m²/s = 3.6e7 cm²/h).
    const struct {
        Salt salt;
        double perHour;
    } salts[] = {{Salt::NaCl, 0.054},
                 {Salt::CaCl2, 0.0432},
                 {Salt::KCl, 1.993795e-9 * 3.6e7},
                 {Salt::MgSO4, 0.849113e-9 * 3.6e7},
                 {Salt::KNO3, 1.929108e-9 * 3.6e7}};
    for (const auto& salt : salts) {
        const std::optional<Solute> windowSolute = WindowSolute(salt.salt);
        FitInputs inputs = {.solute = windowSolute.value_or(kDefaultSolute)};
        if (!windowSolute) {
            inputs.otherSalt = salt.salt;
        }
        TFitRun run;
        run.N = 2;
        SetUpModel(run, SourcesOf(inputs, DiskFiles()));
        EXPECT_NEAR(run.D0, salt.perHour, salt.perHour * 1e-6) << SaltName(salt.salt);
    }
}

FitSources GivenCoefficientSources(double squareMetresPerSecond, TemperatureLaw law, double celsius)
{
    FitSources sources =
        SourcesOf({.temperature = celsius,
                   .model = {.temperatureLaw = law, .givenCoefficient = squareMetresPerSecond}},
                  DiskFiles());
    // A given coefficient stands in for the solute, so none need be chosen.
    sources.solute = [] { return std::optional<Solute>(); };
    return sources;
}

TEST(GivenCoefficient, StandsInForTheSoluteAndFollowsTheLaw)
{
    // 1.5e-9 m²/s × 3.6e7 = 0.054 cm²/h, NaCl's own value; at 60 °C each law scales it as
    // it scales NaCl's (see CarriesTheCoefficientAsComputedByHand).
    const struct {
        TemperatureLaw law;
        double celsius;
        double expected;
    } cases[] = {{TemperatureLaw::Linear, 25, 0.054},
                 {TemperatureLaw::Linear, 60, 0.06033803},
                 {TemperatureLaw::Viscosity, 60, 0.1152298}};
    for (const auto& c : cases) {
        TFitRun run;
        run.N = 2;
        SetUpModel(run, GivenCoefficientSources(1.5e-9, c.law, c.celsius));
        EXPECT_NEAR(run.D0, c.expected, c.expected * 1e-6)
            << TemperatureLawName(c.law) << " at " << c.celsius << " °C";
    }
}

TEST(GivenCoefficient, OutsideTheRangeOfRealSolutesIsRefused)
{
    for (const double given : {0.0, 9e-13, 1.1e-7, -1.5e-9, std::nan("")}) {
        TFitRun run;
        run.N = 2;
        try {
            SetUpModel(run, GivenCoefficientSources(given, TemperatureLaw::Linear, 25));
            ADD_FAILURE() << given << " was taken";
        } catch (const FitError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The free-solution coefficient must lie between 1e-12 and 1e-07 m²/s");
        }
    }
}

} // namespace
} // namespace tavrel::testing
