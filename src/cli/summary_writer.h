// Where a batch's summary goes, one record per measured file in the order of the files: a
// CSV, or an Excel workbook when the name asks for one. Either is staged beside its name and
// replaces the earlier file only once the batch is complete.
#pragma once

#include "command_line.h"
#include "file_report.h"
#include "summary_records.h"

#include <memory>
#include <string>
#include <string_view>

namespace tavrel::cli {

class SummaryWriter {
public:
    SummaryWriter() = default;
    SummaryWriter(const SummaryWriter&) = delete;
    SummaryWriter& operator=(const SummaryWriter&) = delete;
    // A summary that was never finished leaves nothing behind and the earlier file whole.
    virtual ~SummaryWriter() = default;

    // A write that fails is told by Finish.
    virtual void Add(const FileReport& report, const FitInputs& inputs) = 0;
    // Puts the summary in place: "Stream write error" when it could not be written whole,
    // "Unable to create file ..." when it cannot be put in place, RunStopped on a stop.
    virtual void Finish() = 0;
};

// A name ending in .xlsx, in any case.
[[nodiscard]] bool IsWorkbookName(std::string_view fileName);

// The summary for `fileName`, its header written. "Unable to create file ..." when it cannot
// be staged (and, where workbooks cannot be written, a message saying so); RunStopped while
// another program holds the earlier file.
[[nodiscard]] std::unique_ptr<SummaryWriter> OpenSummary(const std::string& fileName,
                                                         RecordExtras extras);

} // namespace tavrel::cli
