// Data that hold no answer: a profile evened out, or still the initial step, fits a whole
// run of factors as well as the one found. Whole fits of three-decimal files, both models,
// with and without scatter; clean profiles with contrast carry no note at all.
#include "exact_profile.h"
#include "fit_fixture.h"
#include "fit_notes.h"
#include "fit_quality.h"
#include "note_beginnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

// An uneven, alternating scatter of about ±`size`, the same in every run.
std::vector<double> Scatter(int slices, double size)
{
    std::vector<double> scatter;
    for (int i = 1; i <= slices; ++i) {
        scatter.push_back((i % 2 == 0 ? size : -size) * (0.5 + 0.125 * ((i * 7) % 5)));
    }
    return scatter;
}

// Three decimals per line, as a lab writes them.
std::string ThreeDecimals(const std::vector<double>& values)
{
    std::string text;
    for (const double value : values) {
        std::array<char, 32> line{};
        const int length = std::snprintf(line.data(), line.size(), "%.3f\n", value);
        text.append(line.data(), static_cast<std::size_t>(length));
    }
    return text;
}

// The diffusion equation's slice averages at `factor` after `hours`, NaCl at 25 °C, plus
// `scatter` of that size.
std::vector<double> ExactWithScatter(int slices, double hours, double factor, double scatter = 0)
{
    std::vector<double> values = ExactSlices(slices, FitInputs{.hours = hours}, factor);
    const std::vector<double> noise = Scatter(slices, scatter);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] += noise[i];
    }
    return values;
}

std::vector<double> EvenedOut(int slices, double scatter = 0)
{
    std::vector<double> values = Scatter(slices, scatter);
    std::ranges::for_each(values, [](double& value) { value += 0.5; });
    return values;
}

struct NoAnswerCase {
    const char* name;
    std::vector<double> values;
    double hours;
    std::string expected; // the note that must be there; "" for none at all
};

TEST(NoAnswerNotes, SayWhenTheDataCannotTellTheFactorAndOnlyThen)
{
    const NoAnswerCase cases[] = {
        {"EvenedOut", EvenedOut(5), 1000, kEvenedOutNote},
        {"EvenedOutWithScatter", EvenedOut(10, 0.01), 1000, kEvenedOutNote},
        {"EvenedOutAfterLongDiffusion", ExactWithScatter(3, 1000, 0.5), 1000, kEvenedOutNote},
        // The step lies inside the middle slice of an odd number: its neighbours stay at 0
        // and 1 to three decimals, and the middle one at 0.5, whatever the factor.
        {"InitialStep", ExactWithScatter(11, 0.05, 0.5), 0.05, kInitialStepNote},
        {"InitialStepWithScatter", ExactWithScatter(11, 0.05, 0.5, 0.01), 0.05, kInitialStepNote},
        {"Clean", ExactWithScatter(10, 100, 0.5), 100, ""},
        {"CleanWithScatter", ExactWithScatter(10, 100, 0.5, 0.01), 100, ""},
        {"CleanFewSlices", ExactWithScatter(4, 100, 0.8), 100, ""},
        {"CleanLong", ExactWithScatter(49, 1000, 0.3), 1000, ""},
        {"CleanShortTime", ExactWithScatter(10, 20, 0.5), 20, ""},
    };
    const ScratchDir dir;
    for (const ModelKind model : {ModelKind::Cell, ModelKind::Continuous}) {
        for (const NoAnswerCase& c : cases) {
            const std::string where = c.name + std::string(", ") + std::string(ModelName(model));
            dir.Write("profile.txt", ThreeDecimals(c.values));
            const FitInputs inputs{.hours = c.hours, .model = {.kind = model}};
            const TFitRun run = FitFile(dir, "profile.txt", inputs).run;
            const std::vector<std::string> notes = FitNotes(run, RmsMisfit(run));
            const auto has = [&notes](const std::string& beginning) {
                return std::ranges::any_of(
                    notes, [&](const std::string& note) { return note.starts_with(beginning); });
            };
            if (c.expected.empty()) {
                // The cell model's own bias is no reason for a note on clean data.
                EXPECT_TRUE(notes.empty()) << where << ": " << ::testing::PrintToString(notes);
                continue;
            }
            EXPECT_TRUE(has(c.expected)) << where << ": " << ::testing::PrintToString(notes);
            // The note on the data replaces the range end's and the direction's guesses.
            const std::string replaced =
                c.expected == kEvenedOutNote ? kUpperEndNote : kLowerEndNote;
            EXPECT_FALSE(has(replaced)) << where;
            EXPECT_FALSE(has(kDirectionNote)) << where;
        }
    }
}

} // namespace
} // namespace tavrel::testing
