#include "summary_records.h"

#include "number_text.h"
#include "report_text.h"
#include "shown_name.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace tavrel::cli {

namespace {

// A field as text (empty when missing), as the CSV shows it.
struct Field {
    const char* name;
    std::optional<std::string> text;
    bool number = false; // a JSON number when present, else a JSON string
};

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
        {"level_high", levels ? std::optional(ShortestText(levels->high)) : std::nullopt, true},
        {"level_low", levels ? std::optional(ShortestText(levels->low)) : std::nullopt, true},
    };
}

std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + '"';
}

} // namespace

std::string SummaryCsvHeader()
{
    std::string line;
    for (const Field& field : Fields(FileReport{}, FitInputs{}, {})) {
        if (!line.empty()) {
            line += ',';
        }
        line += field.name;
    }
    line += "\r\n";
    return line;
}

std::string SummaryCsvRow(const FileReport& report, const FitInputs& options)
{
    std::string line;
    bool first = true;
    // The name escaped where it would break the row or the terminal it is shown on.
    for (const Field& field : Fields(report, options, ShownName(report.file))) {
        if (!first) {
            line += ',';
        }
        line += CsvField(field.text.value_or(""));
        first = false;
    }
    line += "\r\n";
    return line;
}

std::string SummaryJsonLine(const FileReport& report, const FitInputs& options)
{
    nlohmann::ordered_json record;
    for (const Field& field : Fields(report, options, report.file)) {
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
    // File names and messages are bytes, not necessarily UTF-8.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tavrel::cli
