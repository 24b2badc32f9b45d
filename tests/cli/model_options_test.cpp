// tavrel-fit with the diffusion equation solved exactly, the slice length, and the notes on
// fits that should not be trusted, through the whole command line in process.
#include "exact_profile.h"
#include "in_process_fit.h"
#include "note_beginnings.h"
#include "scratch_dir.h"
#include "tavrel_fit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace tavrel::testing {
namespace {

// The factor of "Tortuosity = 0.500\n".
double FactorOf(const std::string& resultText)
{
    const std::string prefix = "Tortuosity = ";
    EXPECT_TRUE(resultText.starts_with(prefix)) << resultText;
    return std::stod(resultText.substr(prefix.size()));
}

std::string Text(double value)
{
    std::array<char, 32> buffer{};
    auto* const end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return {buffer.data(), end};
}

struct Experiment {
    double hours;
    double temperature;
};

TEST(ContinuousModel, FitsExactProfilesBackToTheirFactor)
{
    const ScratchDir dir;
    for (const Experiment experiment : {Experiment{100, 25}, Experiment{1000, 50}}) {
        for (const int slices : {5, 10, 49}) {
            for (const double factor : {0.2, 0.5, 0.8, 1.0}) {
                dir.Write(
                    "exact.txt",
                    FullPrecisionLines(ExactSlices(
                        slices, {.hours = experiment.hours, .temperature = experiment.temperature},
                        factor)));
                // The law the profile was made with: at 50 °C and 1000 h the viscosity law's
                // larger coefficient would leave five slices all but level.
                const InProcessOutput fit = FitWith(
                    {"exact.txt", "--model", "continuous", "--hours", Text(experiment.hours),
                     "--temperature", Text(experiment.temperature), "--temperature-law", "linear"});
                ASSERT_EQ(fit.exitCode, 0) << fit.err;
                EXPECT_NEAR(FactorOf(fit.out), factor, kAccuracy)
                    << slices << " slices, " << experiment.hours << " h at "
                    << experiment.temperature << " °C";
            }
        }
    }
}

TEST(SliceLength, HalvingItQuartersTheFactor)
{
    // The coefficient in squared slices grows fourfold when the slices are half as long, so
    // the same profile needs a quarter of the factor.
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const struct {
        const char* model;
        const char* hours;
        const char* length;
        const char* halfLength;
    } cases[] = {{"cell", "100", "1", "0.5"},      {"cell", "50", "1", "0.5"},
                 {"cell", "400", "2", "1"},        {"continuous", "100", "1", "0.5"},
                 {"continuous", "60", "1", "0.5"}, {"continuous", "400", "2", "1"}};
    for (const auto& c : cases) {
        const InProcessOutput whole = FitWith(
            {"profile.txt", "--model", c.model, "--hours", c.hours, "--slice-length", c.length});
        const InProcessOutput half = FitWith({"profile.txt", "--model", c.model, "--hours", c.hours,
                                              "--slice-length", c.halfLength});
        ASSERT_EQ(whole.exitCode + half.exitCode, 0) << whole.err << half.err;
        EXPECT_NEAR(FactorOf(half.out), FactorOf(whole.out) / 4, kAccuracy)
            << c.model << ", " << c.hours << " h, " << c.length << " cm";
    }
}

TEST(SliceLength, DefaultIsOneCentimetre)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    EXPECT_EQ(FitWith({"profile.txt", "--slice-length", "1"}).out, "Tortuosity = 0.500\n");
    EXPECT_EQ(FitWith({"profile.txt", "--model", "cell"}).out, "Tortuosity = 0.500\n");
}

TEST(ModelOptions, RefuseWhatTheyCannotUse)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const std::vector<std::vector<std::string>> cases = {
        {"--model", "exact"},        {"--model", ""},
        {"--slice-length", "0"},     {"--slice-length", "-1"},
        {"--slice-length", "0.009"}, {"--slice-length", "101"},
        {"--slice-length", "1 cm"},  {"--slice-length", "inf"}};
    for (const auto& options : cases) {
        std::vector<std::string> arguments = {"profile.txt"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const InProcessOutput fit = FitWith(arguments);
        EXPECT_EQ(fit.exitCode, 2) << options[0] << ' ' << options[1];
        EXPECT_NE(fit.err.find(options[0]), std::string::npos) << fit.err;
        EXPECT_EQ(fit.out, "");
    }
}

// Small files that each show what a note is for; the worked example shows none.
struct NotedFile {
    const char* name;
    const char* values;
    std::vector<std::string> options;
    std::vector<std::string> notes; // the beginning of each, in order
};

const std::string kWorked(kWorkedExample);
const std::vector<NotedFile> kNotedFiles = {
    {"percent.txt",
     "4.4\n8.1\n15.8\n27.6\n42.5\n58.5\n73.0\n84.1\n91.3\n94.8\n",
     {},
     {kScaleNote, kMisfitNote, kLowerEndNote}},
    {"reversed.txt",
     kWorked.c_str(),
     {"--descending"},
     {kDirectionNote, kMisfitNote, kUpperEndNote}},
    {"single.txt", "0.5\n", {}, {kSingleValueNote, kLowerEndNote}},
    // Four hours: about four time steps of the cell model at the factor found.
    {"short.txt", "0.002\n0.164\n0.843\n0.992\n", {"--hours", "4"}, {kCoarseNote}},
    {"scattered.txt", "0.4\n0.1\n0.2\n0.8\n0.9\n0.6\n", {}, {kMisfitNote}},
    {"worked.txt", kWorked.c_str(), {}, {}},
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Notes, FollowASingleResultOnStandardError)
{
    const ScratchDir dir;
    for (const NotedFile& file : kNotedFiles) {
        dir.Write(file.name, file.values);
        std::vector<std::string> arguments = {file.name};
        arguments.insert(arguments.end(), file.options.begin(), file.options.end());
        const InProcessOutput fit = FitWith(arguments);
        EXPECT_EQ(fit.exitCode, 0) << file.name;
        EXPECT_EQ(Lines(fit.out).size(), 1U) << "the result alone on stdout: " << fit.out;
        // The interval first, then the notes.
        const std::vector<std::string> lines = Lines(fit.err);
        ASSERT_EQ(lines.size(), file.notes.size() + 1) << file.name << ":\n" << fit.err;
        EXPECT_TRUE(lines[0].starts_with("interval: ")) << lines[0];
        for (std::size_t i = 0; i < file.notes.size(); ++i) {
            EXPECT_TRUE(lines[i + 1].starts_with("note: " + file.notes[i])) << lines[i + 1];
        }
    }
}

TEST(Notes, StandInTheBatchLineAndTheRecord)
{
    const ScratchDir dir;
    std::vector<std::string> arguments;
    for (const NotedFile& file : kNotedFiles) {
        if (file.options.empty()) {
            dir.Write(file.name, file.values);
            arguments.emplace_back(file.name);
        }
    }
    const InProcessOutput lines = FitWith(arguments);
    arguments.emplace_back("--json");
    const InProcessOutput json = FitWith(arguments);
    std::istringstream batchLines(lines.out);
    std::istringstream records(json.out);
    for (const NotedFile& file : kNotedFiles) {
        if (!file.options.empty()) {
            continue;
        }
        std::string line;
        std::string record;
        ASSERT_TRUE(std::getline(batchLines, line));
        ASSERT_TRUE(std::getline(records, record));
        const auto note = nlohmann::json::parse(record)["note"];
        if (file.notes.empty()) {
            EXPECT_EQ(line.find('('), std::string::npos) << line;
            EXPECT_TRUE(note.is_null()) << record;
            continue;
        }
        // Every note in order, the range-end note last, inside one parenthesis.
        std::size_t at = line.find(" (");
        ASSERT_NE(at, std::string::npos) << line;
        const std::string joined = note.get<std::string>();
        for (const std::string& expected : file.notes) {
            at = line.find(expected, at);
            EXPECT_NE(at, std::string::npos) << expected << " in " << line;
            EXPECT_NE(joined.find(expected), std::string::npos) << expected << " in " << joined;
        }
        EXPECT_TRUE(line.ends_with(")")) << line;
    }
}

TEST(Summary, NamesTheModelTheSliceAndTheCoefficientInSquareMetresPerSecond)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const struct {
        const char* model;
        const char* length;
        double lengthCm;
    } cases[] = {{"cell", "1", 1.0}, {"continuous", "0.5", 0.5}};
    for (const auto& c : cases) {
        const InProcessOutput fit =
            FitWith({"profile.txt", "--json", "--model", c.model, "--slice-length", c.length});
        const auto record = nlohmann::json::parse(fit.out);
        EXPECT_EQ(record["model"], c.model);
        EXPECT_EQ(record["slice_length_cm"], c.lengthCm);
        // Squared slices per hour to m²/s: (slice in cm)² × 1e-4 m²/cm² / 3600 s/h.
        const double perHour = record["effective_coefficient"].get<double>();
        // Both printed to six significant digits.
        EXPECT_NEAR(record["effective_coefficient_m2_s"].get<double>() /
                        (perHour * c.lengthCm * c.lengthCm * 1e-4 / 3600),
                    1.0, 1e-5);
    }
}

} // namespace
} // namespace tavrel::testing
