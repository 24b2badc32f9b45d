// The notes on a finished fit: each on a small profile that shows it, none on sound data.
#include "fit_notes.h"

#include "fit_run.h"
#include "model_run.h"
#include "note_beginnings.h"
#include "objective.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

const std::vector<double> kWorkedExample = {0.044, 0.081, 0.158, 0.276, 0.425,
                                            0.585, 0.730, 0.841, 0.913, 0.948};

// The notes of a whole cell-model fit of `measured`, NaCl at 25 °C.
std::vector<std::string> Notes(const std::vector<double>& measured, double hours, bool descending)
{
    TFitRun run = ModelRun(measured, hours, descending);
    GoldenSectionSearch(run);
    const FitQuality quality = AssessFit(run);
    const double factor = ReportedFactor(run);
    return FitNotes({.measured = std::span(run.CM).subspan(1, measured.size()),
                     .fittedCells = std::span(run.C).subspan(1, static_cast<std::size_t>(run.N)),
                     .model = ModelKind::Cell,
                     .timeSteps = CellModelTimeSteps(run.TEnd, factor * run.D0, run.DX2),
                     .rmsMisfit = quality.rmsMisfit,
                     .rangeEnd = quality.rangeEnd});
}

std::vector<double> Scaled(std::vector<double> values, double by)
{
    for (double& value : values) {
        value *= by;
    }
    return values;
}

// Slice averages of the cell model itself at `factor`, NaCl at 25 °C.
std::vector<double> CellModelProfile(int slices, double hours, double factor)
{
    TFitRun run = ModelRun(std::vector<double>(static_cast<std::size_t>(slices)), hours);
    F(run, factor);
    std::vector<double> profile;
    for (int i = 1; i <= slices; ++i) {
        profile.push_back((run.C[2 * i - 1] + run.C[2 * i]) * 0.5);
    }
    return profile;
}

struct NoteCase {
    const char* name;
    std::vector<double> measured;
    double hours;
    bool descending;
    std::vector<std::string> expected; // the beginning of each note, in order
};

void PrintTo(const NoteCase& c, std::ostream* out)
{
    *out << c.name;
}

class NotesOfAFit : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NotesOfAFit, SayWhatIsWrongInOrder)
{
    const NoteCase& c = GetParam();
    const std::vector<std::string> notes = Notes(c.measured, c.hours, c.descending);
    ASSERT_EQ(notes.size(), c.expected.size()) << ::testing::PrintToString(notes);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_TRUE(notes[i].starts_with(c.expected[i])) << notes[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, NotesOfAFit,
    ::testing::Values(
        NoteCase{"WorkedExample", kWorkedExample, 100, false, {}},
        NoteCase{"ModelsOwnProfile", CellModelProfile(20, 300, 0.7), 300, false, {}},
        // Percent: far off the scale, fitted as flat as the range allows.
        NoteCase{"Percent",
                 Scaled(kWorkedExample, 100),
                 100,
                 false,
                 {kScaleNote, kMisfitNote, kLowerEndNote}},
        NoteCase{"WrongDirection",
                 kWorkedExample,
                 100,
                 true,
                 {kDirectionNote, kMisfitNote, kUpperEndNote}},
        NoteCase{"SingleValue", {0.5}, 100, false, {kSingleValueNote, kLowerEndNote}},
        // Four hours: about four time steps at the factor 0.5.
        NoteCase{"FewTimeSteps", CellModelProfile(4, 4, 0.5), 4, false, {kCoarseNote}},
        NoteCase{"Scattered", {0.4, 0.1, 0.2, 0.8, 0.9, 0.6}, 100, false, {kMisfitNote}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FitNotes, ScaleAllowsATenthBeyondEitherEnd)
{
    const std::vector<double> cells = {0.0, 0.2, 0.8, 1.0};
    const struct {
        std::vector<double> measured;
        bool noted;
    } cases[] = {
        {{-0.1, 1.1}, false}, {{-0.11, 0.9}, true}, {{0.1, 1.11}, true}, {{4.4, 94.8}, true}};
    for (const auto& c : cases) {
        const auto notes = FitNotes({.measured = c.measured, .fittedCells = cells});
        EXPECT_EQ(!notes.empty() && notes.front().starts_with(kScaleNote), c.noted)
            << c.measured.front() << " .. " << c.measured.back();
    }
}

TEST(FitNotes, DirectionNeedsAClearlyOpposedProfile)
{
    const std::vector<double> rising = {0.1, 0.2, 0.4, 0.6, 0.8, 0.9};
    const struct {
        std::vector<double> measured;
        bool noted;
    } cases[] = {{{0.9, 0.6, 0.4}, true},
                 {{0.5, 0.5, 0.5}, false},   // flat: no direction to speak of
                 {{0.45, 0.55, 0.4}, false}, // scatter about a level
                 {{0.1, 0.5, 0.9}, false}};
    for (const auto& c : cases) {
        const auto notes = FitNotes({.measured = c.measured, .fittedCells = rising});
        EXPECT_EQ(!notes.empty() && notes.front().starts_with(kDirectionNote), c.noted)
            << ::testing::PrintToString(c.measured);
    }
}

TEST(FitNotes, OnlyTheCellModelIsCoarse)
{
    const std::vector<double> measured = {0.2, 0.8};
    const std::vector<double> cells = {0.1, 0.3, 0.7, 0.9};
    const struct {
        ModelKind model;
        int steps;
        bool noted;
    } cases[] = {{ModelKind::Cell, 7, true},
                 {ModelKind::Cell, 8, false},
                 {ModelKind::Cell, 0, false}, // zero hours: nothing was stepped
                 {ModelKind::Continuous, 1, false}};
    for (const auto& c : cases) {
        const auto notes = FitNotes(
            {.measured = measured, .fittedCells = cells, .model = c.model, .timeSteps = c.steps});
        EXPECT_EQ(notes.size(), c.noted ? 1U : 0U) << c.steps << " steps";
    }
}

TEST(CellModelTimeSteps, CountsTheStepsOfTheTimeLoop)
{
    // NaCl at 25 °C on the run's grid: D = factor × 0.054, DX² = 0.25.
    const struct {
        double hours;
        double factor;
        int steps;
    } cases[] = {{100, 0.1, 18}, {100, 1.1, 191}, {1000, 0.5, 865}, {0, 0.5, 0}, {1, 0.5, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CellModelTimeSteps(c.hours, c.factor * 0.054, 0.25), c.steps)
            << c.hours << " h at " << c.factor;
    }
}

} // namespace
} // namespace tavrel::testing
