// tavrel-bias-table: fits profiles that follow the diffusion equation exactly with the cell
// model and prints, as a Markdown table, the factor the cell model finds over the true one,
// by diffusion length sqrt(factor × D0 × t) and number of slices.
//
// Both models depend on the coefficient and the time only through their product, so the
// ratio depends on the diffusion length and the grid alone; a true factor is picked for
// each entry that keeps the cell model's answer inside the search range.
#include "continuous_model.h"
#include "fit_notes.h"
#include "fit_quality.h"
#include "fit_run.h"
#include "number_text.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <span>
#include <string>
#include <vector>

namespace {

using tavrel::TFitRun;

constexpr double kNaClAt25C = 0.054; // squared slices per hour, 1 cm slices
constexpr double kCellWidth = 0.5;

const std::vector<double> kDiffusionLengths = {0.1, 0.2, 0.3, 0.5, 0.7, 1.0,
                                               1.5, 2.0, 3.0, 5.0, 7.0};
const std::vector<int> kSliceCounts = {4, 5, 10, 11, 49};
// Tried in turn until the cell model's factor falls inside the search range.
// The second is the largest, the third the smallest.
const std::vector<double> kTrueFactors = {0.4, 1.0, 0.15};
constexpr double kSearchAccuracy = 0.001;
constexpr double kMeasurementResolution = 0.0005;

// The exact slice averages at the diffusion length `length`.
std::vector<double> ExactProfile(int slices, double length)
{
    const tavrel::ContinuousModel exact(2 * slices, kCellWidth);
    std::vector<double> cells(static_cast<std::size_t>(2 * slices));
    exact.CellAverages(length * length, false, cells);
    std::vector<double> profile;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        profile.push_back((cells[i] + cells[i + 1]) * 0.5);
    }
    return profile;
}

// The factor the cell model finds for `profile` when it was made with `trueFactor`.
double CellModelFactor(const std::vector<double>& profile, double length, double trueFactor)
{
    TFitRun run;
    const int slices = static_cast<int>(profile.size());
    run.N = 2 * slices;
    run.L = slices;
    run.DX = kCellWidth;
    run.DX2 = kCellWidth * kCellWidth;
    run.D0 = kNaClAt25C;
    run.TEnd = length * length / (trueFactor * kNaClAt25C);
    run.Descending = [] { return false; };
    for (int i = 1; i <= slices; ++i) {
        run.CM[static_cast<std::size_t>(i)] = profile[static_cast<std::size_t>(i - 1)];
    }
    tavrel::GoldenSectionSearch(run);
    return tavrel::ReportedFactor(run);
}

std::string Ratio(double ratio)
{
    return tavrel::FormatNumber(ratio, tavrel::Mask::TwoDecimals, '.');
}

// The cell model's factor over the true one; a bound where every true factor tried puts
// the answer at the same end of the search range.
std::string Entry(int slices, double length)
{
    const std::vector<double> profile = ExactProfile(slices, length);
    // Three decimals is what a measurement resolves: flatter than that, no model can tell.
    const bool flat = std::ranges::all_of(
        profile, [](double value) { return std::abs(value - 0.5) < kMeasurementResolution; });
    if (flat) {
        return "flat";
    }
    tavrel::RangeEnd end = tavrel::RangeEnd::None;
    for (const double trueFactor : kTrueFactors) {
        const double factor = CellModelFactor(profile, length, trueFactor);
        end = tavrel::FactorAtRangeEnd(factor, tavrel::SearchRange{}, kSearchAccuracy);
        if (end == tavrel::RangeEnd::None) {
            return Ratio(factor / trueFactor);
        }
    }
    return end == tavrel::RangeEnd::Lower ? "≤ " + Ratio(tavrel::kLowestFactor / kTrueFactors[1])
                                          : "≥ " + Ratio(tavrel::kHighestFactor / kTrueFactors[2]);
}

} // namespace

int main()
{
    std::cout << "| length | steps |";
    for (const int slices : kSliceCounts) {
        std::cout << " n = " << slices << " |";
    }
    std::cout << "\n|---:|---:|";
    for (std::size_t i = 0; i < kSliceCounts.size(); ++i) {
        std::cout << "---:|";
    }
    std::cout << '\n';
    for (const double length : kDiffusionLengths) {
        // D t = length², and each full step of the cell model advances D t by DX² / 8.
        const int steps = tavrel::CellModelTimeSteps(length * length, 1.0, kCellWidth * kCellWidth);
        std::cout << "| " << length << " | " << steps << " |";
        for (const int slices : kSliceCounts) {
            std::cout << ' ' << Entry(slices, length) << " |";
        }
        std::cout << '\n';
    }
    return 0;
}
