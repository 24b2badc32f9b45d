// tavrel-level-coverage: how often the 95 % intervals of a fit with levels, or with stated
// uncertainties, cover the true factor and the true levels. Profiles of the diffusion
// equation between the levels 0.93 and 0.04, with Gaussian scatter, written with four
// decimals and fitted as `tavrel-fit --model continuous` fits them (NaCl, 25 °C, viscosity
// law, 1 cm slices). Prints a Markdown table of the share of intervals covering each true
// value, with its binomial standard error.
//
// The scatter comes from std::mt19937_64 with a fixed seed per case, so every run prints the
// same table. Build and run (under a minute):
//
//     cmake --build build -j2 --target tavrel-level-coverage
//     build/bin/tavrel-level-coverage
#include "file_fit.h"
#include "fit_run.h"
#include "measured_loading.h"
#include "shared_fit.h"

#include "disk_files.h"
#include "scratch_dir.h"
#include "synthetic_profile.h"
#include "table_text.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using tavrel::ConcentrationLevels;
using tavrel::FactorInterval;
using tavrel::MeasuredForm;
using tavrel::ModelKind;
using tavrel::synthetic::FitConditions;

constexpr std::uint64_t kSeed = 20261216;
constexpr int kFits = 400;
constexpr int kSeriesFits = 200;
constexpr ConcentrationLevels kTruth{.high = 0.93, .low = 0.04};
constexpr double kFactor = 0.42;

struct LevelCoverageCase {
    const char* name;
    FitConditions conditions;
    double sigma;
    MeasuredForm measured;
};

MeasuredForm BothFitted()
{
    MeasuredForm form;
    form.fitted = {.high = true, .low = true};
    return form;
}

MeasuredForm LowFitted()
{
    MeasuredForm form;
    form.levels = ConcentrationLevels{.high = kTruth.high, .low = 0.0};
    form.fitted = {.high = false, .low = true};
    return form;
}

MeasuredForm Weighted(double sigma)
{
    MeasuredForm form;
    form.levels = kTruth;
    form.uncertainty = sigma;
    return form;
}

MeasuredForm WeightedWithLevels(double sigma)
{
    MeasuredForm form = BothFitted();
    form.uncertainty = sigma;
    return form;
}

std::string FourDecimalText(const std::vector<double>& values)
{
    std::string text;
    for (const double value : values) {
        std::array<char, 32> line{};
        std::snprintf(line.data(), line.size(), "%.4f\n", value);
        text += line.data();
    }
    return text;
}

struct Tally {
    int covering = 0;
    int assessed = 0;

    void Add(const std::optional<FactorInterval>& interval, double truth)
    {
        if (interval) {
            ++assessed;
            covering += interval->low <= truth && truth <= interval->high ? 1 : 0;
        }
    }
    [[nodiscard]] std::string Text() const
    {
        return assessed == 0 ? "—" : tavrel::synthetic::ShareWithError(covering, assessed);
    }
};

void PrintRow(const LevelCoverageCase& c, std::uint64_t seed)
{
    namespace synthetic = tavrel::synthetic;
    std::mt19937_64 random(seed);
    synthetic::FileFits fits;
    std::vector<double> exact = synthetic::ExactProfile(c.conditions, kFactor);
    for (double& value : exact) {
        value = kTruth.FromModel(value);
    }
    Tally factor;
    Tally high;
    Tally low;
    for (int fit = 0; fit < kFits; ++fit) {
        const std::vector<double> measured = synthetic::WithScatter(exact, c.sigma, random);
        const synthetic::FileFitResult result =
            fits.Fit(FourDecimalText(measured), c.conditions, c.measured);
        factor.Add(result.quality.interval, kFactor);
        if (result.details && result.details->high) {
            high.Add(result.details->high->interval, kTruth.high);
        }
        if (result.details && result.details->low) {
            low.Add(result.details->low->interval, kTruth.low);
        }
    }
    std::cout << "| " << c.name << " | " << c.conditions.slices << ", " << c.conditions.hours
              << " h | " << c.sigma << " | " << kFits << " | " << factor.Text() << " | "
              << high.Text() << " | " << low.Text() << " |\n";
}

// A series of five specimens of one factor, each after its own time and with its own levels
// fitted, fitted with one factor: how often its interval covers the true factor, and how
// often the test of separate factors calls them significantly different (5 % by design).
void PrintSeriesRow(double sigma, int series, std::uint64_t seed)
{
    namespace synthetic = tavrel::synthetic;
    std::mt19937_64 random(seed);
    const tavrel::testing::ScratchDir dir(tavrel::testing::ScratchDir::Cwd::Stay);
    const std::vector<double> hours = {24, 48, 96, 150, 240};
    Tally factor;
    int rejected = 0;
    for (int fit = 0; fit < series; ++fit) {
        std::vector<tavrel::TFitRun> runs;
        std::vector<std::string> names;
        for (std::size_t k = 0; k < hours.size(); ++k) {
            const FitConditions conditions{ModelKind::Continuous, 16, hours[k]};
            std::vector<double> values = synthetic::ExactProfile(conditions, kFactor);
            for (double& value : values) {
                value = kTruth.FromModel(value);
            }
            const std::string file =
                dir.Write("specimen-" + std::to_string(k) + ".txt",
                          FourDecimalText(synthetic::WithScatter(values, sigma, random)));
            tavrel::FitInputs inputs = synthetic::InputsOf(conditions, file);
            inputs.measured = BothFitted();
            tavrel::FitSources sources = tavrel::SourcesOf(inputs, tavrel::testing::DiskFiles());
            tavrel::TFitRun run = tavrel::StartRun(sources);
            tavrel::LoadMeasured(run, sources, file, '.');
            tavrel::SetUpModel(run, sources);
            runs.push_back(std::move(run));
            names.push_back(file);
        }
        const tavrel::SharedFactor shared = tavrel::FitSharedFactor(runs, names);
        factor.Add(shared.interval, kFactor);
        rejected += shared.test.probability && *shared.test.probability < tavrel::kSignificance;
    }
    std::cout << "| five specimens, one factor, levels fitted | 16 each, 24 to 240 h | " << sigma
              << " | " << series << " | " << factor.Text() << " | separate factors called "
              << "significantly better: " << synthetic::ShareWithError(rejected, series)
              << " | |\n";
}

} // namespace

int main()
{
    const FitConditions twenty{ModelKind::Continuous, 20, 150.0};
    const FitConditions ten{ModelKind::Continuous, 10, 100.0};
    const std::vector<LevelCoverageCase> cases = {
        {"both levels fitted", twenty, 0.005, BothFitted()},
        {"both levels fitted", twenty, 0.02, BothFitted()},
        {"both levels fitted", ten, 0.01, BothFitted()},
        {"low level fitted, high held", twenty, 0.01, LowFitted()},
        {"levels given, sd stated", twenty, 0.01, Weighted(0.01)},
        {"both levels fitted, sd stated", twenty, 0.01, WeightedWithLevels(0.01)},
    };
    std::cout << "Continuous model, NaCl, 25 °C, viscosity law, 1 cm slices; true factor "
              << kFactor << ", levels " << kTruth.high << " and " << kTruth.low
              << "; values rounded to four decimals; seed " << kSeed << " + case number.\n\n"
              << "| fit | slices, time | σ | fits | factor covered | high level covered | "
                 "low level covered |\n"
              << "|---|---|---:|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        PrintRow(cases[i], kSeed + i);
    }
    PrintSeriesRow(0.01, kSeriesFits, kSeed + cases.size());
    return 0;
}
