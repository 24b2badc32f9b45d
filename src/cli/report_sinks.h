// Where the reports of tavrel-fit go, chosen once from the options: the result text of a
// single file as the window shows it, one line per file of a batch, or JSON records.
#pragma once

#include "command_line.h"
#include "file_report.h"
#include "summary_records.h"

#include <cstddef>
#include <memory>
#include <ostream>

namespace tavrel::cli {

class ReportSink {
public:
    ReportSink() = default;
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;
    virtual ~ReportSink() = default;

    // `inputs`: the file's own, which a plan may set row by row.
    virtual void Report(const FileReport& report, const FitInputs& inputs) = 0;
    // After the last report.
    virtual void Finish(std::size_t files, std::size_t failed) = 0;
};

// One file without --json prints exactly what the window's run shows on `out`, the result
// text; its interval, its notes and an error's message go to `err`.
[[nodiscard]] bool IsSingleResult(const BatchOptions& batch);

// `decimalSeparator`: the result text's, which a single fit's interval line and a batch's
// result lines share.
// `extras`: the fields JSON records carry beyond the first release's.
[[nodiscard]] std::unique_ptr<ReportSink> MakeReportSink(const BatchOptions& batch,
                                                         char decimalSeparator, std::ostream& out,
                                                         std::ostream& err,
                                                         RecordExtras extras = {});

} // namespace tavrel::cli
