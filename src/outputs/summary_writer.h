// Where a batch's summary goes, one record per measured file in the order of the files: a
// CSV, or an Excel workbook when the name asks for one. Either is a document of the run
// (run_report.h), staged beside its name, that replaces the earlier file only once the
// batch is complete.
#pragma once

#include "csv_style.h"
#include "file_report.h"
#include "fit_inputs.h"
#include "run_report.h"
#include "summary_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::cli {

// A name ending in .xlsx, in any case.
[[nodiscard]] bool IsWorkbookName(std::string_view fileName);

// How a summary is written beyond its records: the CSV's style, and the workbook's creation
// date in seconds since 1970 (source_date.h), none for the time it is written.
struct SummaryFormat {
    CsvStyle csvStyle = CsvStyle::Comma;
    std::optional<std::int64_t> workbookDate;
};

// The summary for `fileName`, its header written. "Unable to create file ..." when it cannot
// be staged (and, where workbooks cannot be written, a message saying so); RunStopped while
// another program holds the earlier file.
[[nodiscard]] std::unique_ptr<RunReport>
OpenSummary(const std::string& fileName, RecordExtras extras, const SummaryFormat& format = {});

} // namespace tavrel::cli
