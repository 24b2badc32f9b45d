/*
 * Turns the results of fits into the plain strings a report shows: table cells, headings,
 * sentences and name-value pairs, with no markup added here. One file's FileReport and FitInputs
 * go through SummaryRowOf for its line in the summary table and through SpecimenTextsOf for its
 * own section. What concerns the whole run gathers in a RunTally, whose Add is called once per
 * file and notes the models, the laws and the groups that share a factor. SeriesTextsOf and
 * AssumptionsOf read those collections, so they tell of the whole run only after the last file was
 * added. Values that are absent mostly become empty strings, so that a failed fit still fills its
 * row.
 */
#include "report_content.h"

#include "file_and_sheet_name.h"
#include "number_text.h"
#include "report_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavrel::cli {

namespace {

// Builds the exponent from the sign and then one character per decimal digit: -10 gives ⁻¹⁰. The
// digits come from the absolute value, so no minus sign reaches the table lookup.
std::string Superscript(int number)
{
    // Indexed by the digit's value, so the order must stay 0 to 9. A table is needed because
    // Unicode does not keep superscript 1, 2 and 3 next to the others; each entry is several bytes
    // of UTF-8, hence strings and not chars.
    static constexpr std::array<std::string_view, 10> kDigits = {
        "\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
        "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text = number < 0 ? "\u207B" : "";
    for (const char digit : std::to_string(std::abs(number))) {
        text += kDigits.at(static_cast<std::size_t>(digit - '0'));
    }
    return text;
}

// A coefficient per hour in m²/s to three digits, or an empty cell when there is none. The slice
// length enters the conversion, so it must be the one the coefficient was found with.
std::string InM2PerSecond(const std::optional<double>& perHour, double sliceLengthCm)
{
    return perHour ? ScientificText(SquareMetresPerSecond(*perHour, sliceLengthCm), 3) : "";
}

// "48 h, 25 °C, NaCl, ascending", and the levels when given; for a table, the sheet and the
// header row it was read from.
std::string InputsText(const FileReport& report, const FitInputs& inputs)
{
    std::string salt = std::string(SoluteName(inputs.solute));
    // A salt named by otherSalt wins over a given coefficient, and either replaces the solute's
    // name. With a coefficient alone the text shows that number, since it and no named salt then
    // sets D0.
    if (inputs.otherSalt) {
        salt = SaltName(*inputs.otherSalt);
    } else if (inputs.model.givenCoefficient) {
        salt = "D0(25 °C) " + ScientificText(*inputs.model.givenCoefficient, 4) + " m²/s";
    }
    std::string text = ShortestText(inputs.hours) + " h, " + ShortestText(inputs.temperature) +
                       " °C, " + salt + ", " + DirectionName(inputs.descending);
    if (const auto& levels = inputs.measured.levels) {
        text += ", levels " + ShortestText(levels->high) + " / " + ShortestText(levels->low);
    }
    // Rows left out by number, not by a column of the table: the table alone cannot tell.
    if (const auto& table = inputs.measured.table; table && !table->request.excludeRows.empty()) {
        text += ", rows left out";
        // Only the first number follows a bare space; the separator then turns into a comma, so
        // rows 3 and 7 read "rows left out 3, 7".
        const char* separator = " ";
        for (const std::size_t row : table->request.excludeRows) {
            text.append(separator).append(std::to_string(row));
            separator = ", ";
        }
    }
    if (report.table && !report.table->sheet.empty()) {
        text += ", sheet \u201C" + report.table->sheet + "\u201D";
    }
    if (report.table && report.table->headerRow) {
        text += ", header row " + std::to_string(report.table->headerRow.value());
    }
    return text;
}

// The interval is added in brackets only when the quality figures hold one; a factor without an
// interval stands alone, and no factor gives an empty cell.
std::string FactorText(const FileReport& report, const SearchRange& range)
{
    if (!report.factor) {
        return "";
    }
    std::string text = FactorField(*report.factor, range);
    if (report.quality && report.quality->interval) {
        text += " (" + IntervalText(*report.quality->interval, range) + ")";
    }
    return text;
}

// "0.501 of 0.500 ± 0.003": the salt measured against the salt the starting levels hold.
std::string BalanceText(const FileReport& report)
{
    if (!report.details || !report.details->massBalance) {
        return "";
    }
    const MassBalance& mass = *report.details->massBalance;
    // A standard error of zero drops the ± part, so that the balance does not claim an exact
    // measurement.
    return SignificantText(mass.measured, 4) + " of " + SignificantText(mass.started, 4) +
           (mass.standardError > 0.0 ? " ± " + SignificantText(mass.standardError, 2) : "");
}

// One sentence on whether separate factors fit better than the shared one. It needs both the
// statistic and its probability; if either is absent, it says that no test was possible.
std::string TestText(const SeparateTest& test)
{
    if (!test.statistic || !test.probability) {
        return "No test of separate factors: the series leaves no scatter to judge them by.";
    }
    // Below 0.0001 only the bound is given: 0.00003 reads "p < 0.0001", while 0.0001 itself is
    // still written as a number.
    const std::string p =
        *test.probability < 0.0001 ? "p < 0.0001" : "p = " + SignificantText(*test.probability, 2);
    // A chi-square drop has one count of degrees of freedom, F has two; the denominator's count is
    // therefore shown for F alone.
    const std::string statistic =
        test.chiSquare ? "drop in chi-square " + SignificantText(*test.statistic, 4) + " on " +
                             std::to_string(test.numeratorDf) + " degrees of freedom"
                       : "F = " + SignificantText(*test.statistic, 4) + " on " +
                             std::to_string(test.numeratorDf) + " and " +
                             std::to_string(test.denominatorDf) + " degrees of freedom";
    return "Separate factors against the shared one: " + statistic + ", " + p + ".";
}

} // namespace

// Writes a value as a mantissa of `digits` significant digits times a power of ten: 1234 to three
// digits has exponent 3 and mantissa 1.234, which gives 1.23 × 10³.
std::string ScientificText(double value, int digits)
{
    // Zero and non-finite values have no usable decimal exponent: log10 would give an infinity or
    // NaN, and converting that to int is undefined.
    if (value == 0.0 || !std::isfinite(value)) {
        return SignificantText(value, digits);
    }
    // Rounding down, not towards zero, keeps the mantissa at 1 or more for small values: 0.00052
    // has the logarithm -3.28, so exponent -4 and mantissa 5.2.
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    std::array<char, 32> text{};
    auto written =
        std::to_chars(text.data(), text.data() + text.size(), value / std::pow(10.0, exponent),
                      std::chars_format::fixed, digits - 1);
    // 9.996e-10 to three digits is 1.00 × 10⁻⁹, not 10.0 × 10⁻¹⁰.
    if (std::string_view(text.data(), written.ptr).starts_with("10") ||
        std::string_view(text.data(), written.ptr).starts_with("-10")) {
        // This also catches a logarithm that comes out just under a whole number, which leaves a
        // mantissa of 10. The mantissa is written again from the value itself, and the new end
        // pointer cuts off what the longer first text left in the buffer.
        ++exponent;
        written =
            std::to_chars(text.data(), text.data() + text.size(), value / std::pow(10.0, exponent),
                          std::chars_format::fixed, digits - 1);
    }
    return std::string(text.data(), written.ptr) + " × 10" + Superscript(exponent);
}

// `failed` is counted within `files` and must not exceed it, as the unsigned difference would
// wrap: 12 files with 2 failed read "10 fitted, 2 failed".
std::vector<std::pair<std::string, std::string>> FactRows(const ReportFacts& facts,
                                                          std::size_t files, std::size_t failed)
{
    return {{"program", facts.program},
            {"date", facts.date},
            {"command line", facts.commandLine},
            {"system", facts.system},
            {"files",
             std::to_string(files - failed) + " fitted, " + std::to_string(failed) + " failed"}};
}

// The order here is shared with SummaryColumnWidths and with the cells SummaryRowOf fills; a
// column added, moved or removed must change in all three. The array is static, so the reference
// stays valid after the call.
const std::array<std::string_view, kSummaryColumns>& SummaryHeadings()
{
    static constexpr std::array<std::string_view, kSummaryColumns> kHeadings = {
        "file, SHA-256",
        "inputs",
        "model",
        "D0(T), m²/s",
        "factor (95 % interval)",
        "fitted levels",
        "effective coefficient, m²/s",
        "RMS misfit",
        "salt balance",
        "notes"};
    return kHeadings;
}

const std::array<double, kSummaryColumns>& SummaryColumnWidths()
{
    // Shares of the table's width that add up to 1, so widening one column means narrowing
    // another.
    static constexpr std::array<double, kSummaryColumns> kWidths = {0.15, 0.12, 0.09, 0.09, 0.09,
                                                                    0.07, 0.09, 0.06, 0.08, 0.16};
    return kWidths;
}

SummaryRow SummaryRowOf(const FileReport& report, const FitInputs& inputs)
{
    const SearchRange& range = inputs.model.range;
    // The length found for this file goes before the one in the model's settings, and both
    // coefficients in the row are converted with the same length.
    const double sliceLength = report.sliceLengthCm.value_or(inputs.model.sliceLengthCm);
    SummaryRow row;
    row.cells = {SpecimenName(report.file, report.sheet),
                 InputsText(report, inputs),
                 std::string(ModelName(inputs.model.kind)) + " model, " +
                     std::string(TemperatureLawName(inputs.model.temperatureLaw)) + " law",
                 InM2PerSecond(report.freeSolutionCoefficient, sliceLength),
                 FactorText(report, range),
                 report.fittedLevels ? SignificantText(report.fittedLevels->high, 4) + " / " +
                                           SignificantText(report.fittedLevels->low, 4)
                                     : "",
                 InM2PerSecond(report.EffectiveCoefficient(), sliceLength),
                 report.quality ? SignificantText(report.quality->rmsMisfit, 3) : "",
                 BalanceText(report),
                 report.error ? *report.error + (report.hint.empty() ? "" : "; " + report.hint)
                              : QualityNote(report, range)};
    // Kept apart from the cells although the first heading names it, so the table's writer has to
    // place it with the file's name.
    row.sha256 = report.sha256.value_or("");
    row.failed = report.error.has_value();
    return row;
}

// Sorts one file's results into errors, notes, details and numbers. A hint is passed on only
// together with an error.
SpecimenTexts SpecimenTextsOf(const FileReport& report, const FitInputs& inputs,
                              RecordExtras extras)
{
    SpecimenTexts texts;
    if (report.error) {
        texts.errors.push_back(*report.error);
        if (!report.hint.empty()) {
            texts.errors.push_back(report.hint);
        }
    }
    texts.notes = report.notes;
    if (report.details) {
        texts.details = DetailLines(*report.details, report.fittedLevels);
    }
    if (report.sha256) {
        texts.numbers.emplace_back("sha256", *report.sha256);
    }
    // Fields without a text are skipped, so the list varies in length between files. The "file"
    // field is left out, and the text is moved out of the field, which is not used again.
    for (SummaryField& field : SummaryFields(report, inputs, extras)) {
        if (field.text && std::string_view(field.name) != "file") {
            texts.numbers.emplace_back(field.name, std::move(*field.text));
        }
    }
    return texts;
}

// Files of one group collect in one entry, in the order the groups first appear. A file with no
// shared factor adds nothing.
void AddToSeries(std::vector<Series>& series, const FileReport& report)
{
    if (!report.shared) {
        return;
    }
    auto known = std::find_if(series.begin(), series.end(), [&report](const Series& entry) {
        return entry.group == report.shared->group;
    });
    if (known == series.end()) {
        // The first file of a group supplies the shared result for the entry; later files add only
        // their name and their own factor. Inserting can move the vector's storage, so `known`
        // must take the iterator that insert returns.
        known = series.insert(series.end(), Series{.group = report.shared->group,
                                                   .shared = report.shared->series,
                                                   .files = {},
                                                   .alone = {}});
    }
    // Both lists grow together: SeriesTextsOf pairs them by index.
    known->files.push_back(SpecimenName(report.file, report.sheet));
    known->alone.push_back(report.shared->alone);
}

// Counts a file whether or not its fit failed, and returns the count including it, so the first
// file gets 1.
std::size_t RunTally::Add(const FileReport& report, const FitInputs& inputs)
{
    models.insert(inputs.model.kind);
    laws.insert(inputs.model.temperatureLaw);
    AddToSeries(series, report);
    return ++files;
}

// An empty group name stands for a factor shared by the whole run, and the heading says so. Each
// row holds a specimen, the factor it gives when fitted alone, and whether that disagrees with the
// shared one.
SeriesTexts SeriesTextsOf(const Series& series)
{
    SeriesTexts texts;
    texts.heading =
        "Shared factor, " + (series.group.empty() ? std::string("all files")
                                                  : "group \u201C" + series.group + "\u201D");
    const SharedFactor& shared = series.shared;
    texts.factor =
        std::to_string(series.files.size()) + " specimens share the factor " +
        SignificantText(shared.factor, 4) +
        (shared.interval ? ", 95 % interval " + SignificantText(shared.interval->low, 4) + " to " +
                               SignificantText(shared.interval->high, 4)
                         : std::string(", no interval")) +
        ".";
    texts.test = TestText(shared.test);
    for (std::size_t i = 0; i < series.files.size(); ++i) {
        texts.rows.push_back({series.files[i], SignificantText(series.alone[i].factor, 4),
                              series.alone[i].disagrees ? "yes" : "no"});
    }
    return texts;
}

// The first three statements hold for every run; the others are added only for models and laws
// that were used. Their order is set here and does not depend on the order of the files.
std::vector<std::string> AssumptionsOf(const std::set<ModelKind>& models,
                                       const std::set<TemperatureLaw>& laws)
{
    std::vector<std::string> assumptions = {
        "Salt moves along the specimen only, by Fick's law with one effective coefficient "
        "D = X × D0(T), the factor X times the salt's free-solution coefficient at the "
        "temperature; no salt enters or leaves at the ends.",
        "At the start each half is uniform, at its starting level, with the step between them; "
        "each measured value is the mean concentration of its slice.",
        "The interval is the 95 % profile-likelihood interval: the values scatter independently "
        "about the model, equally (F distribution) or by their stated uncertainties "
        "(chi-square)."};
    if (models.contains(ModelKind::Cell)) {
        assumptions.emplace_back(
            "Cell model: explicit finite differences on two cells per slice with the time step "
            "Δx² / (8 D), the window's model; its factor carries the scheme's own small bias.");
    }
    if (models.contains(ModelKind::Continuous)) {
        assumptions.emplace_back("Continuous model: the diffusion equation solved exactly for "
                                 "the closed specimen and averaged over each slice.");
    }
    if (laws.contains(TemperatureLaw::Linear)) {
        // At 25 °C the quotient is 298.2 / 298.2 = 1, so the law gives back D0(25 °C) there.
        assumptions.emplace_back("Linear law: D0(T) = (T + 273.2) / 298.2 × D0(25 °C), T in °C.");
    }
    if (laws.contains(TemperatureLaw::Viscosity)) {
        assumptions.emplace_back(
            "Viscosity law (Stokes–Einstein): D0(T) = (T / 298.15 K) × η(25 °C) / η(T) × "
            "D0(25 °C), with the viscosity of water η from J. Pátek et al., J. Phys. Chem. Ref. "
            "Data 38, 21 (2009), as adopted by IAPWS in SR6-08(2011).");
    }
    return assumptions;
}

// The section's number and title are written out by hand, so they must be kept in step with the
// manual.
std::string TrustPointer()
{
    return "How far to trust the factor, and what each note means: the manual (manual.pdf, "
           "installed with Tavrel), section 9, \u201CHow far to trust the factor\u201D.";
}

} // namespace tavrel::cli
