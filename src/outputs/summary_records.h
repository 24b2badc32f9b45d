// The summary of a batch, one record per measured file: as CSV rows for a spreadsheet and
// as JSON lines for scripts. Both hold the same fields; a field the run did not reach is
// empty (CSV) or null (JSON).
#pragma once

#include "csv_style.h"
#include "file_report.h"
#include "fit_inputs.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

// The fields a batch's records carry after the first release's: what a fit with levels or
// weights tells (when any file of the batch fits them, ExtendedRecord), then a shared
// factor's. Every record of a batch carries the same fields.
struct RecordExtras {
    bool details = false;
    bool shared = false;
};

// One field of a record: its name, its text as the CSV shows it (none where the run did not
// reach it), and whether it is a number (or a flag) rather than text.
struct SummaryField {
    const char* name;
    std::optional<std::string> text;
    bool number = false;
};

// A record's fields in the CSV's order, the file named as the CSV shows it. A blank report
// and inputs give the names alone.
[[nodiscard]] std::vector<SummaryField>
SummaryFields(const FileReport& report, const FitInputs& options, RecordExtras extras = {});

// A text cell as a spreadsheet shows it as text: one whose first character would start a
// formula there (= + - @, a tab or a carriage return) gets a leading apostrophe.
[[nodiscard]] std::string SpreadsheetText(const std::string& text);

// The header line of the summary CSV, ending in CR LF; in the semicolon style after a UTF-8
// byte order mark, without which Excel reads the file in the system's own code page.
[[nodiscard]] std::string SummaryCsvHeader(RecordExtras extras = {},
                                           CsvStyle style = CsvStyle::Comma);

// One CSV row (RFC 4180 quoting, with the style's separator), ending in CR LF. In the
// semicolon style every number field has a decimal comma; text stands as it is.
[[nodiscard]] std::string SummaryCsvRow(const FileReport& report, const FitInputs& options,
                                        RecordExtras extras = {}, CsvStyle style = CsvStyle::Comma);

// One JSON object on one line, without the line break. Extended, it also holds the
// covariance of what was fitted and each slice's residual.
[[nodiscard]] std::string SummaryJsonLine(const FileReport& report, const FitInputs& options,
                                          RecordExtras extras = {});

// Whether a file fitted with these inputs determines more than the factor alone or weighs
// its values.
[[nodiscard]] bool ExtendedRecord(const FitInputs& inputs);

} // namespace tavrel::cli
