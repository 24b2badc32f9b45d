// tavrel-note-figures: the factors, intervals and notes a fit gives on data that hold no
// answer, and the notes on clean data, as Markdown tables. All fits run as the command line
// runs them (NaCl, 25 °C; the cell model with the linear temperature law, the continuous
// model with the viscosity of water) on files of three-decimal values:
//
//   a. an evened-out profile, every value 0.500, with both models;
//   b. a profile still at the initial step (n = 11 after 0.05 h), made by the continuous
//      model at three true factors, with both models;
//   c. evened-out data with scatter, 0.5 + N(0, 0.01), n = 10 after 1000 h, 100 fits with
//      the continuous model: the spread of the factors and the notes they carry;
//   d. clean profiles of the continuous model with contrast, fitted with it: any note there
//      is a false alarm. Those without contrast are listed apart, with the notes they get.
//
// The scatter comes from std::mt19937_64 with a fixed seed, so every run prints the same
// tables. Build and run (a few seconds):
//
//     cmake --build build -j2 --target tavrel-note-figures
//     build/bin/tavrel-note-figures
#include "file_fit.h"
#include "number_text.h"
#include "synthetic_profile.h"
#include "table_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using tavrel::ModelKind;
using tavrel::synthetic::FileFitResult;
using tavrel::synthetic::FileFits;
using tavrel::synthetic::FitConditions;

namespace synthetic = tavrel::synthetic;

constexpr std::uint64_t kSeed = 20261215;
constexpr ModelKind kBothModels[] = {ModelKind::Cell, ModelKind::Continuous};

std::string ModelText(ModelKind model)
{
    return std::string(tavrel::ModelName(model));
}

void PrintEvenedOut(FileFits& fits)
{
    struct Grid {
        int slices;
        double hours;
        double sliceLengthCm;
    };
    const Grid grids[] = {{5, 1000.0, 1.0}, {3, tavrel::kDefaultElapsedHours, 0.1}};
    std::cout << "## a. Evened-out profile, every value 0.500\n\n"
              << "| model | n | hours | slice length (cm) | factor | interval | notes |\n"
              << "|---|---:|---:|---:|---:|---|---|\n";
    for (const Grid& grid : grids) {
        for (const ModelKind model : kBothModels) {
            const FitConditions conditions{model, grid.slices, grid.hours, grid.sliceLengthCm};
            const std::vector<double> values(static_cast<std::size_t>(grid.slices), 0.5);
            const FileFitResult fit = fits.Fit(synthetic::ThreeDecimalText(values), conditions);
            std::cout << "| " << ModelText(model) << " | " << grid.slices << " | " << grid.hours
                      << " | " << grid.sliceLengthCm << " | " << synthetic::Decimals3(fit.factor)
                      << " | " << synthetic::IntervalText(fit.quality.interval) << " | "
                      << synthetic::NoteHeads(fit.notes) << " |\n";
        }
    }
    std::cout << '\n';
}

void PrintInitialStep(FileFits& fits)
{
    constexpr int kSlices = 11;
    constexpr double kHours = 0.05;
    std::cout << "## b. Still the initial step: n = " << kSlices << ", " << kHours
              << " h, data made by the continuous model\n\n"
              << "| true factor | data | model | factor | interval | notes |\n"
              << "|---:|---|---|---:|---|---|\n";
    for (const double trueFactor : {0.2, 0.5, 1.0}) {
        const std::vector<double> data = synthetic::ThreeDecimalValues(
            synthetic::ExactProfile({ModelKind::Continuous, kSlices, kHours}, trueFactor));
        for (const ModelKind model : kBothModels) {
            const FileFitResult fit =
                fits.Fit(synthetic::ThreeDecimalText(data), {model, kSlices, kHours});
            std::cout << "| " << trueFactor << " | " << synthetic::ValuesText(data) << " | "
                      << ModelText(model) << " | " << synthetic::Decimals3(fit.factor) << " | "
                      << synthetic::IntervalText(fit.quality.interval) << " | "
                      << synthetic::NoteHeads(fit.notes) << " |\n";
        }
    }
    std::cout << '\n';
}

bool Carries(const FileFitResult& fit, const std::string& head)
{
    return std::ranges::any_of(
        fit.notes, [&head](const std::string& note) { return synthetic::NoteHead(note) == head; });
}

void PrintScatteredEvenedOut(FileFits& fits)
{
    constexpr int kFits = 100;
    constexpr double kSigma = 0.01;
    const FitConditions conditions{ModelKind::Continuous, 10, 1000.0};
    std::mt19937_64 random(kSeed);
    const std::vector<double> level(static_cast<std::size_t>(conditions.slices), 0.5);
    std::vector<double> factors;
    std::map<std::string, int> noteCounts; // by the note's first clause
    std::vector<double> withoutNote;       // the factors of the fits that carry none
    int evenedOut = 0;
    int direction = 0;
    for (int i = 0; i < kFits; ++i) {
        const std::vector<double> measured = synthetic::WithScatter(level, kSigma, random);
        const FileFitResult fit = fits.Fit(synthetic::ThreeDecimalText(measured), conditions);
        factors.push_back(fit.factor);
        if (fit.notes.empty()) {
            withoutNote.push_back(fit.factor);
        }
        evenedOut += Carries(fit, "the measured profile has evened out") ? 1 : 0;
        direction += Carries(fit, "the measured profile runs against the initial step") ? 1 : 0;
        for (const std::string& note : fit.notes) {
            ++noteCounts[synthetic::NoteHead(note)];
        }
    }
    const auto [lowest, highest] = std::ranges::minmax(factors);
    std::cout << "## c. Evened out with scatter: 0.5 + N(0, " << kSigma
              << "), n = " << conditions.slices << ", " << conditions.hours
              << " h, continuous model, seed " << kSeed << "\n\n"
              << "| fits | lowest factor | median factor | highest factor | without a note | "
                 "with the evened-out note | with the direction note | factors of those "
                 "without a note |\n"
              << "|---:|---:|---:|---:|---:|---:|---:|---|\n"
              << "| " << kFits << " | " << synthetic::Decimals3(lowest) << " | "
              << synthetic::Decimals3(synthetic::Median(factors)) << " | "
              << synthetic::Decimals3(highest) << " | " << withoutNote.size() << " | " << evenedOut
              << " | " << direction << " | " << synthetic::ValuesText(withoutNote) << " |\n\n"
              << "| note | fits carrying it |\n|---|---:|\n";
    for (const auto& [head, count] : noteCounts) {
        std::cout << "| " << head << " | " << count << " |\n";
    }
    std::cout << '\n';
}

// A profile with contrast: clearly away from the evened-out level and clearly moved from
// the initial step somewhere, by more than fifty units of the last decimal.
bool HasContrast(const std::vector<double>& values)
{
    constexpr double kClearly = 0.05;
    const std::size_t n = values.size();
    double fromLevel = 0;
    double fromStep = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double step = 2 * i + 1 == n ? 0.5 : (2 * i + 1 > n ? 1.0 : 0.0);
        fromLevel = std::max(fromLevel, std::abs(values[i] - 0.5));
        fromStep = std::max(fromStep, std::abs(values[i] - step));
    }
    return fromLevel >= kClearly && fromStep >= kClearly;
}

void PrintCleanProfiles(FileFits& fits)
{
    const int sliceCounts[] = {5, 10, 20, 49};
    const double hoursList[] = {1.0, 10.0, 100.0, 1000.0};
    const double trueFactors[] = {0.2, 0.4, 0.6, 0.8, 1.0};
    std::cout << "## d. Clean profiles of the continuous model, fitted with it\n\n"
              << "| n | hours | true factors with contrast | factors found | notes | left out "
                 "(no contrast) | their notes |\n"
              << "|---:|---:|---|---|---|---|---|\n";
    int fitted = 0;
    int noted = 0;
    for (const int slices : sliceCounts) {
        for (const double hours : hoursList) {
            const FitConditions conditions{ModelKind::Continuous, slices, hours};
            std::string contrasted;
            std::string found;
            std::string notes;
            std::string leftOut;
            std::string leftOutNotes;
            for (const double trueFactor : trueFactors) {
                const std::vector<double> data =
                    synthetic::ThreeDecimalValues(synthetic::ExactProfile(conditions, trueFactor));
                const std::string factorText = tavrel::ShortestText(trueFactor);
                const FileFitResult fit = fits.Fit(synthetic::ThreeDecimalText(data), conditions);
                if (!HasContrast(data)) {
                    leftOut.append(leftOut.empty() ? "" : " ").append(factorText);
                    leftOutNotes.append(leftOutNotes.empty() ? "" : "; ")
                        .append(factorText + ": " + synthetic::NoteHeads(fit.notes));
                    continue;
                }
                ++fitted;
                contrasted.append(contrasted.empty() ? "" : " ").append(factorText);
                found.append(found.empty() ? "" : " ").append(synthetic::Decimals3(fit.factor));
                if (!fit.notes.empty()) {
                    ++noted;
                    notes.append(notes.empty() ? "" : "; ")
                        .append(factorText + ": " + synthetic::NoteHeads(fit.notes));
                }
            }
            std::cout << "| " << slices << " | " << hours << " | " << contrasted << " | " << found
                      << " | " << (notes.empty() ? "none" : notes) << " | " << leftOut << " | "
                      << leftOutNotes << " |\n";
        }
    }
    std::cout << "\nClean fits with contrast: " << fitted << "; carrying any note: " << noted
              << ".\n";
}

} // namespace

int main()
{
    FileFits fits;
    PrintEvenedOut(fits);
    PrintInitialStep(fits);
    PrintScatteredEvenedOut(fits);
    PrintCleanProfiles(fits);
    return 0;
}
