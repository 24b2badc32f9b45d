// The summary of a batch, one record per measured file: as CSV rows for a spreadsheet and
// as JSON lines for scripts. Both hold the same fields; a field the run did not reach is
// empty (CSV) or null (JSON).
#pragma once

#include "command_line.h"
#include "file_report.h"

#include <string>

namespace tavrel::cli {

// `extended`: the batch fits levels or weighs its values (ExtendedRecords), and every record
// carries the fields that tell about them after the others.

// The header line of the summary CSV, ending in CR LF.
[[nodiscard]] std::string SummaryCsvHeader(bool extended = false);

// One CSV row (RFC 4180 quoting), ending in CR LF.
[[nodiscard]] std::string SummaryCsvRow(const FileReport& report, const FitInputs& options,
                                        bool extended = false);

// One JSON object on one line, without the line break. Extended, it also holds the
// covariance of what was fitted and each slice's residual.
[[nodiscard]] std::string SummaryJsonLine(const FileReport& report, const FitInputs& options,
                                          bool extended = false);

// Whether a file fitted with these inputs determines more than the factor alone or weighs
// its values.
[[nodiscard]] bool ExtendedRecord(const FitInputs& inputs);

} // namespace tavrel::cli
