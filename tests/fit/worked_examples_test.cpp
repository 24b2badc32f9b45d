// Whole fits of the worked example, the reference cases a lab can check by hand.
#include "fit_fixture.h"
#include "fit_notes.h"
#include "fit_quality.h"
#include "run_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

namespace tavrel::testing {
namespace {

struct WorkedCase {
    const char* name;
    FitInputs inputs;
    const char* result;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WorkedCase& c, std::ostream* out)
{
    *out << c.name;
}

class WorkedExample : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedExample, FitsToTheKnownFactorInSeventeenEvaluations)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const FitRecord fit = FitFile(dir, "profile.txt", GetParam().inputs);
    EXPECT_EQ(fit.result, GetParam().result);
    EXPECT_EQ(fit.evaluations, 17);
    ASSERT_EQ(fit.firstProbes.size(), 2U);
    EXPECT_DOUBLE_EQ(fit.firstProbes[0], 0.482);
    EXPECT_DOUBLE_EQ(fit.firstProbes[1], 0.718);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkedExample,
    ::testing::Values(WorkedCase{"NaCl_100h_25C", {}, "Tortuosity = 0.500"},
                      WorkedCase{"CaCl2", {.solute = Solute::CaCl2}, "Tortuosity = 0.624"},
                      WorkedCase{"At0C", {.temperature = 0.0}, "Tortuosity = 0.545"},
                      WorkedCase{"At100C", {.temperature = 100.0}, "Tortuosity = 0.399"},
                      WorkedCase{"After50h", {.hours = 50.0}, "Tortuosity = 0.999"},
                      // The step runs the wrong way: every probe fits worse upward.
                      WorkedCase{"Descending", {.descending = true}, "Tortuosity = 1.100"},
                      // Nothing moves: all probes tie and ties move the bracket upward.
                      WorkedCase{"ZeroHours", {.hours = 0.0}, "Tortuosity = 1.100"}),
    [](const auto& test) { return std::string(test.param.name); });

std::vector<std::string> CsvLines(const std::string& csv)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(csv.substr(start, end - start));
    }
    EXPECT_EQ(start, csv.size()) << "every line, the last included, ends in CR LF";
    return lines;
}

TEST(FittedFile, HoldsTheLastProbesCellsOnePerLine)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const FitRecord fit = FitFile(dir, "profile.txt", {});
    const std::vector<std::string> lines = CsvLines(fit.csv);
    ASSERT_EQ(lines.size(), 20U);
    EXPECT_EQ(lines[0], "0.25, 0.040");
    EXPECT_EQ(lines[1], "0.75, 0.049");
    EXPECT_EQ(lines[2], "1.25, 0.068");
    EXPECT_EQ(lines[19], "9.75, 0.952");
}

TEST(FittedFile, UsesTheLocaleDecimalSeparatorInBothColumns)
{
    const ScratchDir dir;
    dir.Write("profile.txt", "0,5\n");
    const FitRecord fit = FitFile(dir, "profile.txt", {}, NumberFormat{',', '.'});
    const std::vector<std::string> lines = CsvLines(fit.csv);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].substr(0, 6), "0,25, ");
    EXPECT_EQ(lines[1].substr(0, 6), "0,75, ");
    EXPECT_EQ(fit.result.find('.'), std::string::npos) << fit.result;
}

TEST(FittedFile, HasTwoLinesPerMeasuredValue)
{
    for (const int values : {1, 2, 49}) {
        SCOPED_TRACE(values);
        const ScratchDir dir;
        std::ostringstream profile;
        for (int i = 0; i < values; ++i) {
            profile << (i + 0.5) / values << "\r\n";
        }
        dir.Write("p.txt", profile.str());
        const FitRecord fit = FitFile(dir, "p.txt", {});
        const std::vector<std::string> lines = CsvLines(fit.csv);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * values));
        EXPECT_EQ(lines.front().substr(0, 6), "0.25, ");
        EXPECT_EQ(lines.back().substr(0, lines.back().find(',')),
                  std::to_string(values - 1) + ".75");
    }
}

TEST(FitRun, ReadsTheFileNameAgainWhenItWritesTheFile)
{
    const ScratchDir dir;
    dir.Write("first.txt", kWorkedExample);
    int reads = 0;
    FitSources sources = FixedSources("", {});
    sources.fileName = [&reads] { return ++reads == 1 ? "first.txt" : "renamed.txt"; };
    RunFitReplacing(sources);
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(std::filesystem::exists("fitted_distribution_for_renamed.csv"));
    EXPECT_FALSE(std::filesystem::exists("fitted_distribution_for_first.csv"));
}

TEST(FitRun, ReadsTheDirectionAtEveryEvaluation)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    int reads = 0;
    FitSources sources = FixedSources("profile.txt", {});
    sources.descending = [&reads] { return ++reads > 100; };
    RunFitReplacing(sources);
    // The search's 17 evaluations, then the one at the reported factor that weighs the fit
    // for the notes.
    EXPECT_EQ(reads, 18);
}

// Records what a run asks to be written, and can refuse it as a full disk would.
class RecordingWriter final : public FileWriter {
public:
    explicit RecordingWriter(bool fail = false) : fail_(fail) {}

    void write(const std::filesystem::path& path, std::string_view bytes) override
    {
        writes.emplace_back(path.string(), bytes);
        if (fail_) {
            throw FitError(kStreamWriteError);
        }
    }

    std::vector<std::pair<std::string, std::string>> writes;

private:
    bool fail_;
};

// The notes reach the sink right after the result, before the fitted file, and come back
// with the run; an empty list too, so that a front end clears the notes of an earlier run.
TEST(FitRun, ShowsTheNotesRightAfterTheResultAndReturnsThem)
{
    struct Case {
        const char* name;
        std::string measured;
        bool noted;
    };
    const std::vector<Case> cases = {
        {"worked example", std::string(kWorkedExample), false},
        {"single value", "0.5\n", true},
    };
    for (const Case& c : cases) {
        const ScratchDir dir;
        dir.Write("m.txt", c.measured);
        std::vector<std::string> events;
        std::vector<std::string> shownNotes;
        RecordingWriter writer;
        const FitOutcome outcome =
            RunFit(FixedSources("m.txt", {}), {},
                   {.showResult = [&](const std::string&) { events.emplace_back("result"); },
                    .showNotes =
                        [&](const std::vector<std::string>& notes) {
                            events.emplace_back("notes");
                            EXPECT_TRUE(writer.writes.empty()) << c.name;
                            shownNotes = notes;
                        },
                    .files = writer});
        EXPECT_EQ(events, (std::vector<std::string>{"result", "notes"})) << c.name;
        EXPECT_EQ(outcome.notes, shownNotes) << c.name;
        EXPECT_EQ(outcome.notes, FitNotes(outcome.run, RmsMisfit(outcome.run))) << c.name;
        EXPECT_EQ(!outcome.notes.empty(), c.noted) << c.name;
    }
}

TEST(FitRun, HandsTheFittedFileToItsWriterInItsFolderAfterTheSteps)
{
    const ScratchDir dir;
    dir.Write("profile.txt", kWorkedExample);
    const FitRecord replaced = FitFile(dir, "profile.txt", {});

    std::vector<std::string> events;
    RecordingWriter writer;
    const TFitRun run =
        RunFit(FixedSources("profile.txt", {}), {},
               {.showResult = [&](const std::string& text) { events.push_back(text); },
                .files = writer,
                .folder = "out",
                .onStep =
                    [&](FitStep step, const TFitRun& state) {
                        switch (step) {
                        case FitStep::Loaded:
                            events.push_back("loaded " + std::to_string(state.N));
                            break;
                        case FitStep::ModelReady:
                            events.push_back("model " + ShortestText(state.D0));
                            break;
                        case FitStep::Searched:
                            events.push_back("searched " + ShortestText(ReportedFactor(state)));
                            break;
                        }
                    }})
            .run;
    EXPECT_EQ(events, (std::vector<std::string>{"loaded 20", "model 0.054",
                                                "searched " + ShortestText(ReportedFactor(run)),
                                                "Tortuosity = 0.500"}));
    ASSERT_EQ(writer.writes.size(), 1U);
    EXPECT_EQ(writer.writes[0].first,
              (std::filesystem::path("out") / "fitted_distribution_for_profile.csv").string());
    EXPECT_EQ(writer.writes[0].second, replaced.csv);
    EXPECT_FALSE(std::filesystem::exists("out"));

    // A writer that fails ends the run with its message after the result was shown.
    std::string shown;
    RecordingWriter failing(true);
    try {
        RunFit(FixedSources("profile.txt", {}), {},
               {.showResult = [&](const std::string& text) { shown = text; }, .files = failing});
        ADD_FAILURE() << "the run succeeded";
    } catch (const FitError& error) {
        EXPECT_STREQ(error.what(), kStreamWriteError);
    }
    EXPECT_EQ(shown, "Tortuosity = 0.500");
}

TEST(FitRun, NestedRunsKeepTheirOwnState)
{
    const ScratchDir dir;
    dir.Write("outer.txt", kWorkedExample);
    dir.Write("inner.txt", "0.5\n");
    std::vector<std::string> results;
    bool nested = false;
    const PlotHook startInnerOnce = [&](const TFitRun&) {
        if (!nested) {
            nested = true;
            RunFitReplacing(FixedSources("inner.txt", {.hours = 0.0}), {},
                            [&](const std::string& text) { results.push_back("inner " + text); });
        }
    };
    RunFitReplacing(FixedSources("outer.txt", {}), startInnerOnce,
                    [&](const std::string& text) { results.push_back("outer " + text); });
    EXPECT_EQ(results,
              (std::vector<std::string>{"inner Tortuosity = 1.100", "outer Tortuosity = 0.500"}));
}

} // namespace
} // namespace tavrel::testing
