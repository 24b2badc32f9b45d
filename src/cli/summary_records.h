// The summary of a batch, one record per measured file: as CSV rows for a spreadsheet and
// as JSON lines for scripts. Both hold the same fields; a field the run did not reach is
// empty (CSV) or null (JSON).
#pragma once

#include "command_line.h"
#include "file_report.h"

#include <string>

namespace tavrel::cli {

// The header line of the summary CSV, ending in CR LF.
[[nodiscard]] std::string SummaryCsvHeader();

// One CSV row (RFC 4180 quoting), ending in CR LF.
[[nodiscard]] std::string SummaryCsvRow(const FileReport& report, const FitInputs& options);

// One JSON object on one line, without the line break.
[[nodiscard]] std::string SummaryJsonLine(const FileReport& report, const FitInputs& options);

} // namespace tavrel::cli
