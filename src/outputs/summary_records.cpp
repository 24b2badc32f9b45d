#include "summary_records.h"

#include "number_text.h"
#include "quoted_bytes.h"
#include "report_text.h"
#include "shown_name.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrel::cli {

namespace {

using Field = SummaryField;

std::optional<std::string> IfPresent(const std::optional<double>& value, int digits, bool decimals)
{
    if (!value) {
        return std::nullopt;
    }
    return decimals ? DecimalText(*value, digits) : SignificantText(*value, digits);
}

// A coefficient in squared slices per hour in m²/s, when there is one.
std::optional<double> InSquareMetresPerSecond(const std::optional<double>& perHour,
                                              double sliceLengthCm)
{
    if (!perHour) {
        return std::nullopt;
    }
    return SquareMetresPerSecond(*perHour, sliceLengthCm);
}

// The slice length as given; one a table's depths set (their specimen's length over their
// number) to six significant digits, which is all the depths hold.
std::string SliceLengthText(double sliceLength, double given)
{
    if (sliceLength == given) {
        return ShortestText(sliceLength);
    }
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), sliceLength,
                                       std::chars_format::general, 6);
    double rounded = sliceLength;
    std::from_chars(text.data(), written.ptr, rounded);
    return ShortestText(rounded);
}

// The salt by name; nothing when --d0 gave the coefficient, which then shows in
// free_solution_coefficient_m2_s.
std::optional<std::string> SoluteText(const FitInputs& options)
{
    if (options.otherSalt) {
        return std::string(SaltName(*options.otherSalt));
    }
    if (options.model.givenCoefficient) {
        return std::nullopt;
    }
    return std::string(SoluteName(options.solute));
}

// A starting level as given, or as fitted to six significant digits.
std::optional<std::string> LevelText(const FileReport& report,
                                     const std::optional<ConcentrationLevels>& given,
                                     double ConcentrationLevels::*level)
{
    if (report.fittedLevels) {
        return SignificantText((*report.fittedLevels).*level, 6);
    }
    return given ? std::optional(ShortestText((*given).*level)) : std::nullopt;
}

// `file`: the name as the format shows it.
std::vector<Field> Fields(const FileReport& report, const FitInputs& options,
                          const std::string& file)
{
    std::optional<double> rms;
    std::optional<double> low;
    std::optional<double> high;
    if (report.quality) {
        rms = report.quality->rmsMisfit;
        if (report.quality->interval) {
            low = report.quality->interval->low;
            high = report.quality->interval->high;
        }
    }
    const SearchRange& range = options.model.range;
    const auto factorField = [&range](const std::optional<double>& value) {
        return value ? std::optional(FactorField(*value, range)) : std::nullopt;
    };
    const std::string note = QualityNote(report, range);
    // A table's depths set the slice length the coefficients are counted in (their mean).
    const double sliceLength = report.sliceLengthCm.value_or(options.model.sliceLengthCm);
    const std::optional<ConcentrationLevels>& levels = options.measured.levels;
    return {
        {"file", file},
        {"solute", SoluteText(options)},
        {"hours", ShortestText(options.hours), true},
        {"temperature", ShortestText(options.temperature), true},
        {"direction", DirectionName(options.descending)},
        {"n", report.valueCount ? std::optional(std::to_string(*report.valueCount)) : std::nullopt,
         true},
        {"factor", factorField(report.factor), true},
        {"free_solution_coefficient", IfPresent(report.freeSolutionCoefficient, 6, false), true},
        {"effective_coefficient", IfPresent(report.EffectiveCoefficient(), 6, false), true},
        {"rms_misfit", IfPresent(rms, 4, false), true},
        {"interval_low", factorField(low), true},
        {"interval_high", factorField(high), true},
        {"note", note.empty() ? std::nullopt : std::optional(note)},
        {"error", report.error},
        // Added after the first release's fields, so that readers by position keep working.
        {"model", std::string(ModelName(options.model.kind))},
        {"slice_length_cm", SliceLengthText(sliceLength, options.model.sliceLengthCm), true},
        {"effective_coefficient_m2_s",
         IfPresent(InSquareMetresPerSecond(report.EffectiveCoefficient(), sliceLength), 6, false),
         true},
        {"temperature_law", std::string(TemperatureLawName(options.model.temperatureLaw))},
        {"free_solution_coefficient_m2_s",
         IfPresent(InSquareMetresPerSecond(report.freeSolutionCoefficient, sliceLength), 6, false),
         true},
        {"level_high", LevelText(report, levels, &ConcentrationLevels::high), true},
        {"level_low", LevelText(report, levels, &ConcentrationLevels::low), true},
    };
}

std::optional<double> IntervalEnd(const std::optional<LevelResult>& level,
                                  double FactorInterval::*end)
{
    if (!level || !level->interval) {
        return std::nullopt;
    }
    return (*level->interval).*end;
}

// The fields of a fit with levels or weights, after all the others.
std::vector<Field> ExtendedFields(const FileReport& report)
{
    const FitDetails none;
    const FitDetails& details = report.details ? *report.details : none;
    const auto correlation = [&details](std::string_view first,
                                        std::string_view second) -> std::optional<double> {
        const auto at = [&details](std::string_view name) {
            return static_cast<std::size_t>(
                std::find(details.parameters.begin(), details.parameters.end(), name) -
                details.parameters.begin());
        };
        const std::size_t i = at(first);
        const std::size_t j = at(second);
        if (i >= details.parameters.size() || j >= details.parameters.size()) {
            return std::nullopt;
        }
        return Correlation(details, i, j);
    };
    const std::optional<MassBalance>& mass = details.massBalance;
    const auto massField = [&mass](double MassBalance::*part) {
        return mass ? std::optional((*mass).*part) : std::nullopt;
    };
    const bool known = report.details.has_value();
    return {
        {"level_high_interval_low",
         IfPresent(IntervalEnd(details.high, &FactorInterval::low), 6, false), true},
        {"level_high_interval_high",
         IfPresent(IntervalEnd(details.high, &FactorInterval::high), 6, false), true},
        {"level_low_interval_low",
         IfPresent(IntervalEnd(details.low, &FactorInterval::low), 6, false), true},
        {"level_low_interval_high",
         IfPresent(IntervalEnd(details.low, &FactorInterval::high), 6, false), true},
        {"correlation_factor_level_high", IfPresent(correlation("factor", "level_high"), 4, false),
         true},
        {"correlation_factor_level_low", IfPresent(correlation("factor", "level_low"), 4, false),
         true},
        {"correlation_levels", IfPresent(correlation("level_high", "level_low"), 4, false), true},
        {"degrees_of_freedom",
         known ? std::optional(std::to_string(details.degreesOfFreedom)) : std::nullopt, true},
        {"chi_square", IfPresent(details.chiSquare, 6, false), true},
        {"mass_measured", IfPresent(massField(&MassBalance::measured), 6, false), true},
        {"mass_started", IfPresent(massField(&MassBalance::started), 6, false), true},
        {"mass_standard_error", IfPresent(massField(&MassBalance::standardError), 3, false), true},
    };
}

// A shared factor's: the file's group, its own factor fitted alone, and the test of separate
// factors against the shared one.
std::vector<Field> SharedFields(const FileReport& report)
{
    const std::optional<SharedRecord>& shared = report.shared;
    const auto text = [](const std::optional<double>& value) {
        return value ? std::optional(SignificantText(*value, 4)) : std::nullopt;
    };
    const auto count = [&shared](int SeparateTest::*df) {
        return shared ? std::optional(std::to_string(shared->series.test.*df)) : std::nullopt;
    };
    return {
        {"group", shared ? std::optional(shared->group) : std::nullopt},
        {"own_factor", shared ? text(shared->alone.factor) : std::nullopt, true},
        {"disagrees",
         shared ? std::optional<std::string>(shared->alone.disagrees ? "true" : "false")
                : std::nullopt,
         true},
        {"separate_test",
         shared && shared->series.test.statistic
             ? std::optional<std::string>(shared->series.test.chiSquare ? "chi-square" : "F")
             : std::nullopt},
        {"separate_statistic", shared ? text(shared->series.test.statistic) : std::nullopt, true},
        {"separate_df1", count(&SeparateTest::numeratorDf), true},
        {"separate_df2", count(&SeparateTest::denominatorDf), true},
        {"separate_p", shared ? text(shared->series.test.probability) : std::nullopt, true},
    };
}

// `value "Cl"; from "x1"; to "x2"`: each column read by its role, by its header text as
// read, or by its 1-based position where it has none.
std::string ColumnsText(const std::vector<ReadColumn>& columns)
{
    std::string text;
    for (const ReadColumn& column : columns) {
        text += text.empty() ? "" : "; ";
        text +=
            std::string(column.role) + " " +
            (column.header.empty() ? std::to_string(column.position) : QuotedBytes(column.header));
    }
    return text;
}

// Where a table's values were read: its sheet, its header's row and its columns, after every
// other field. A file that failed before its table was read still names the sheet it asked
// for.
std::vector<Field> SourceFields(const FileReport& report, const FitInputs& options)
{
    const std::optional<TableReading>& asked = options.measured.table;
    std::optional<std::string> sheet = report.table
                                           ? std::optional(report.table->sheet)
                                           : (asked ? asked->sheet : std::optional<std::string>());
    if (sheet && sheet->empty()) {
        sheet.reset();
    }
    // Text rather than the optional number, whose emptiness gcc cannot follow here.
    std::optional<std::string> headerRow;
    if (report.table && report.table->headerRow) {
        headerRow = std::to_string(report.table->headerRow.value());
    }
    const std::string columns = report.table ? ColumnsText(report.table->columns) : "";
    return {
        {"sheet", sheet},
        {"header_row", headerRow, true},
        {"columns", columns.empty() ? std::nullopt : std::optional(columns)},
    };
}

std::vector<Field> Fields(const FileReport& report, const FitInputs& options,
                          const std::string& file, RecordExtras extras)
{
    std::vector<Field> fields = Fields(report, options, file);
    const auto append = [&fields](std::vector<Field> more) {
        fields.insert(fields.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
    };
    if (extras.details) {
        append(ExtendedFields(report));
    }
    if (extras.shared) {
        append(SharedFields(report));
    }
    append(SourceFields(report, options));
    return fields;
}

nlohmann::ordered_json IntervalFlags(const std::optional<LevelResult>& level)
{
    if (!level || !level->interval) {
        return nullptr;
    }
    return {{"low_open", level->interval->lowOpen}, {"high_open", level->interval->highOpen}};
}

// The covariance and the residuals, which no CSV field holds.
void AddDetails(nlohmann::ordered_json& record, const FileReport& report)
{
    if (!report.details) {
        record["level_intervals_open"] = nullptr;
        record["covariance"] = nullptr;
        record["residuals"] = nullptr;
        return;
    }
    const FitDetails& details = *report.details;
    record["level_intervals_open"] = {{"level_high", IntervalFlags(details.high)},
                                      {"level_low", IntervalFlags(details.low)}};
    if (details.covariance.empty()) {
        record["covariance"] = nullptr;
    } else {
        nlohmann::ordered_json matrix = nlohmann::json::array();
        for (const std::vector<double>& row : details.covariance) {
            nlohmann::ordered_json values = nlohmann::json::array();
            for (const double value : row) {
                values.push_back(nlohmann::ordered_json::parse(SignificantText(value, 6)));
            }
            matrix.push_back(std::move(values));
        }
        record["covariance"] = {{"parameters", details.parameters}, {"matrix", matrix}};
    }
    nlohmann::ordered_json residuals = nlohmann::json::array();
    for (const double residual : details.residuals) {
        residuals.push_back(nlohmann::ordered_json::parse(SignificantText(residual, 6)));
    }
    record["residuals"] = std::move(residuals);
}

char Separator(CsvStyle style)
{
    return style == CsvStyle::Semicolon ? ';' : ',';
}

std::string CsvField(const std::string& text, char separator)
{
    const std::array<char, 4> special = {separator, '"', '\r', '\n'};
    if (text.find_first_of(special.data(), 0, special.size()) == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + '"';
}

} // namespace

bool ExtendedRecord(const FitInputs& inputs)
{
    const MeasuredForm& form = inputs.measured;
    return form.fitted.Count() > 0 || form.uncertainty ||
           (form.table && form.table->request.columns.uncertainty);
}

std::vector<SummaryField> SummaryFields(const FileReport& report, const FitInputs& options,
                                        RecordExtras extras)
{
    // The name escaped where it would break the row or the terminal it is shown on.
    return Fields(report, options, ShownName(report.file), extras);
}

std::string SpreadsheetText(const std::string& text)
{
    // Names, messages and groups come from outside: a name such as "=HYPERLINK(...)" must
    // stay a name in whatever spreadsheet opens the summary.
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        return '\'' + text;
    }
    return text;
}

std::string SummaryCsvHeader(RecordExtras extras, CsvStyle style)
{
    std::string line = style == CsvStyle::Semicolon ? "\xEF\xBB\xBF" : "";
    bool first = true;
    for (const Field& field : Fields(FileReport{}, FitInputs{}, {}, extras)) {
        if (!first) {
            line += Separator(style);
        }
        line += field.name;
        first = false;
    }
    line += "\r\n";
    return line;
}

std::string SummaryCsvRow(const FileReport& report, const FitInputs& options, RecordExtras extras,
                          CsvStyle style)
{
    std::string line;
    bool first = true;
    for (const Field& field : SummaryFields(report, options, extras)) {
        if (!first) {
            line += Separator(style);
        }
        std::string text = field.text.value_or("");
        if (!field.number) {
            text = SpreadsheetText(text);
        } else if (style == CsvStyle::Semicolon) {
            // Numbers are written with '.' alone ("0.5", "1.5e-09"); names and notes keep theirs.
            std::replace(text.begin(), text.end(), '.', ',');
        }
        line += CsvField(text, Separator(style));
        first = false;
    }
    line += "\r\n";
    return line;
}

std::string SummaryJsonLine(const FileReport& report, const FitInputs& options, RecordExtras extras)
{
    nlohmann::ordered_json record;
    for (const Field& field : Fields(report, options, report.file, extras)) {
        if (!field.text) {
            record[field.name] = nullptr;
        } else if (field.number) {
            // The number as the CSV prints it, so both say the same.
            record[field.name] = nlohmann::json::parse(*field.text);
        } else {
            record[field.name] = *field.text;
        }
        // JSON text is UTF-8, so a name that is not has its bytes replaced in "file"; its
        // exact bytes follow, so that two names never give the same record.
        if (std::string_view(field.name) == "file" && !IsUtf8(report.file)) {
            record["file_bytes"] = HexBytes(report.file);
        }
        // The CSV tells open ends in its note; scripts get them as flags too.
        if (std::string_view(field.name) == "interval_high") {
            const bool known = report.quality && report.quality->interval;
            record["interval_low_open"] =
                known ? nlohmann::json(report.quality->interval->lowOpen) : nlohmann::json();
            record["interval_high_open"] =
                known ? nlohmann::json(report.quality->interval->highOpen) : nlohmann::json();
        }
    }
    if (extras.details) {
        AddDetails(record, report);
    }
    // File names and messages are bytes, not necessarily UTF-8.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tavrel::cli
