// tavrel-interval-coverage: how often the 95 % interval of a fit covers the true factor, on
// profiles of the diffusion equation with Gaussian scatter, written with three decimals and
// fitted as `tavrel-fit --model continuous` fits them (NaCl, 25 °C, viscosity law, 1 cm
// slices). Prints a Markdown table: the share of intervals that cover the true factor with
// its binomial standard error, and the median width, both as the engine reports them and as
// they would be if the rounding to three decimals were not counted as scatter.
//
// The scatter comes from std::mt19937_64 with a fixed seed per case, so every run prints the
// same table. Build and run (a few seconds):
//
//     cmake --build build -j2 --target tavrel-interval-coverage
//     build/bin/tavrel-interval-coverage
#include "file_fit.h"
#include "number_text.h"
#include "synthetic_profile.h"
#include "table_text.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using tavrel::FactorInterval;
using tavrel::ModelKind;
using tavrel::synthetic::FitConditions;

constexpr std::uint64_t kSeed = 20261215;
constexpr int kFits = 1000;
// An interval narrower than this has collapsed onto the factor found: the true factor of
// these profiles is known to no better than a few hundredths.
constexpr double kCollapsedWidth = 0.01;

struct CoverageCase {
    std::string profile;
    FitConditions conditions;
    double factor = 0.0;
    double sigma = 0.0;
    int fits = kFits; // one where the data have no scatter: every fit would be the same
};

// A profile with contrast, and one so early that most slices still read exactly 0 or 1:
// there the rounding is most of the scatter, and the best fit can leave a misfit of zero.
const std::vector<CoverageCase> kCases = {
    {"n = 10, 100 h, X = 0.5", {ModelKind::Continuous, 10, 100.0}, 0.5, 0.005},
    {"n = 10, 100 h, X = 0.5", {ModelKind::Continuous, 10, 100.0}, 0.5, 0.02},
    {"n = 11, 0.5 h, X = 0.5", {ModelKind::Continuous, 11, 0.5}, 0.5, 0.0, 1},
    {"n = 11, 0.5 h, X = 0.5", {ModelKind::Continuous, 11, 0.5}, 0.5, 0.0005},
    {"n = 11, 0.5 h, X = 0.5", {ModelKind::Continuous, 11, 0.5}, 0.5, 0.005},
};

// How the intervals of one way of counting the scatter did.
struct IntervalTally {
    int covering = 0;
    int open = 0;
    std::vector<double> widths;

    void Add(const std::optional<FactorInterval>& interval, double trueFactor)
    {
        if (!interval) {
            return;
        }
        covering += interval->low <= trueFactor && trueFactor <= interval->high ? 1 : 0;
        open += interval->lowOpen || interval->highOpen ? 1 : 0;
        widths.push_back(interval->high - interval->low);
    }
};

int SlicesAtZeroOrOne(const std::vector<double>& values)
{
    return static_cast<int>(
        std::ranges::count_if(values, [](double value) { return value == 0 || value == 1; }));
}

void PrintRow(const CoverageCase& c, std::uint64_t seed)
{
    namespace synthetic = tavrel::synthetic;
    std::mt19937_64 random(seed);
    synthetic::FileFits fits;
    const std::vector<double> exact = synthetic::ExactProfile(c.conditions, c.factor);
    IntervalTally counted;
    IntervalTally notCounted;
    int extremeSlices = 0;
    for (int fit = 0; fit < c.fits; ++fit) {
        const std::vector<double> measured = synthetic::WithScatter(exact, c.sigma, random);
        extremeSlices += SlicesAtZeroOrOne(synthetic::ThreeDecimalValues(measured));
        const synthetic::FileFitResult result =
            fits.Fit(synthetic::ThreeDecimalText(measured), c.conditions);
        counted.Add(result.quality.interval, c.factor);
        notCounted.Add(result.exactDataInterval, c.factor);
    }
    const double slicesRead = static_cast<double>(c.fits) * c.conditions.slices;
    std::cout << "| " << c.profile << " | " << c.sigma << " | " << c.fits << " | "
              << tavrel::FormatDecimals(100 * extremeSlices / slicesRead, 1, '.') << " % | "
              << synthetic::ShareWithError(counted.covering, c.fits) << " | "
              << synthetic::Decimals3(synthetic::Median(counted.widths)) << " | " << counted.open
              << " | " << synthetic::ShareWithError(notCounted.covering, c.fits) << " | "
              << synthetic::Decimals3(synthetic::Median(notCounted.widths)) << " | "
              << std::ranges::count_if(notCounted.widths,
                                       [](double width) { return width < kCollapsedWidth; })
              << " |\n";
}

} // namespace

int main()
{
    std::cout << "Continuous model, NaCl, 25 °C, viscosity law, 1 cm slices; values rounded to "
                 "three decimals; seed "
              << kSeed << " + case number.\n\n"
              << "| profile | σ | fits | slices reading 0 or 1 | coverage | median width | "
                 "open intervals | coverage, rounding not counted | median width, rounding not "
                 "counted | intervals narrower than "
              << kCollapsedWidth << ", rounding not counted |\n"
              << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        PrintRow(kCases[i], kSeed + i);
    }
    return 0;
}
