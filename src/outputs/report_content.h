// What a run's report says, apart from how a page sets it: the facts of the run, a row of
// the specimens' table for each file, each file's numbers and notes, each series' shared
// factor, and the assumptions of the models used. Plain UTF-8 text throughout (exponents
// as superscript digits), which the HTML page escapes and a PDF draws as it stands.
#pragma once

#include "file_report.h"
#include "fit_inputs.h"
#include "report_facts.h"
#include "summary_records.h"

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavrel::cli {

inline constexpr std::string_view kReportTitle = "Tortuosity fit report";

// The facts as the report's header lists them: name and text.
[[nodiscard]] std::vector<std::pair<std::string, std::string>>
FactRows(const ReportFacts& facts, std::size_t files, std::size_t failed);

// The specimens' table: its column headings, and the share of the width each column gets.
inline constexpr std::size_t kSummaryColumns = 10;
[[nodiscard]] const std::array<std::string_view, kSummaryColumns>& SummaryHeadings();
[[nodiscard]] const std::array<double, kSummaryColumns>& SummaryColumnWidths();

struct SummaryRow {
    std::array<std::string, kSummaryColumns> cells; // the first holds the file's name
    std::string sha256;                             // empty when the file could not be read
    bool failed = false;                            // the last cell is then the error
};

[[nodiscard]] SummaryRow SummaryRowOf(const FileReport& report, const FitInputs& inputs);

// A file's section beside its plot: its error and hint, its notes, what the fit tells beyond
// the factor, and every field of its record by name.
struct SpecimenTexts {
    std::vector<std::string> errors; // the error, then the hint
    std::vector<std::string> notes;
    std::vector<std::string> details;
    std::vector<std::pair<std::string, std::string>> numbers;
};

[[nodiscard]] SpecimenTexts SpecimenTextsOf(const FileReport& report, const FitInputs& inputs,
                                            RecordExtras extras);

// A series fitted with one factor, gathered from its files' reports in the order of the batch.
struct Series {
    std::string group;
    SharedFactor shared;
    std::vector<std::string> files;
    std::vector<SpecimenAlone> alone;
};

// Adds the file to its series when it shares a factor.
void AddToSeries(std::vector<Series>& series, const FileReport& report);

struct SeriesTexts {
    std::string heading; // "Shared factor, all files"
    std::string factor;  // "3 specimens share the factor 0.347, 95 % interval ..."
    std::string test;    // the test of separate factors against the shared one
    std::vector<std::array<std::string, 3>> rows; // file, own factor, disagrees
};

[[nodiscard]] SeriesTexts SeriesTextsOf(const Series& series);

inline constexpr std::array<std::string_view, 3> kSeriesHeadings = {
    "file", "own factor, fitted alone", "disagrees with the others"};

// What a report gathers over the run beside each file's own parts: how many files, the
// models and laws they used, and each series fitted with one factor.
struct RunTally {
    std::size_t files = 0;
    std::set<ModelKind> models;
    std::set<TemperatureLaw> laws;
    std::vector<Series> series;

    // Counts the file in; its number in the report, from 1.
    std::size_t Add(const FileReport& report, const FitInputs& inputs);
};

// What each model and law used assumes, then where the manual tells how far to trust the
// factor.
[[nodiscard]] std::vector<std::string> AssumptionsOf(const std::set<ModelKind>& models,
                                                     const std::set<TemperatureLaw>& laws);
[[nodiscard]] std::string TrustPointer();

// "1.50 × 10⁻⁹": a coefficient as a printed page shows it, `digits` significant.
[[nodiscard]] std::string ScientificText(double value, int digits);

} // namespace tavrel::cli
