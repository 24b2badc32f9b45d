// The summary of a batch, one record per measured file: as CSV rows for a spreadsheet and
// as JSON lines for scripts. Both hold the same fields; a field the run did not reach is
// empty (CSV) or null (JSON).
#pragma once

#include "command_line.h"
#include "file_report.h"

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

// The header line of the summary CSV, ending in CR LF.
[[nodiscard]] std::string SummaryCsvHeader(RecordExtras extras = {});

// One CSV row (RFC 4180 quoting), ending in CR LF.
[[nodiscard]] std::string SummaryCsvRow(const FileReport& report, const FitInputs& options,
                                        RecordExtras extras = {});

// One JSON object on one line, without the line break. Extended, it also holds the
// covariance of what was fitted and each slice's residual.
[[nodiscard]] std::string SummaryJsonLine(const FileReport& report, const FitInputs& options,
                                          RecordExtras extras = {});

// Each field of a record by name, as the CSV shows it (the name as it stands), for a report
// that lists them all; nothing for a field the run did not reach.
struct NamedField {
    std::string name;
    std::optional<std::string> text;
};
[[nodiscard]] std::vector<NamedField>
SummaryFields(const FileReport& report, const FitInputs& options, RecordExtras extras = {});

// Whether a file fitted with these inputs determines more than the factor alone or weighs
// its values.
[[nodiscard]] bool ExtendedRecord(const FitInputs& inputs);

} // namespace tavrel::cli
