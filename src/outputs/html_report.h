// The report of a run as one self-contained HTML page (inline style and pictures, no script,
// nothing fetched), for a lab book or a reviewer: how it was made, a table of every
// specimen, then each specimen's plot, numbers and notes, each series' shared factor, and
// the assumptions behind them. Written while the batch runs, in constant memory: the table's
// rows and the sections wait in scratch files until the last file is in.
#pragma once

#include "file_access.h"
#include "file_report.h"
#include "report_content.h"
#include "report_facts.h"
#include "run_report.h"
#include "scratch_file.h"
#include "summary_records.h"

#include <cstddef>
#include <string>

namespace tavrel::cli {

class HtmlReport final : public RunReport {
public:
    // Stages the page beside `fileName` at once: a file that cannot be made fails here,
    // before anything is fitted, with "Unable to create file ...".
    HtmlReport(const std::string& fileName, ReportFacts facts, RecordExtras extras);

    // Each file in the order of the batch, with its own inputs.
    void Add(const FileReport& report, const FitInputs& inputs) override;

    // Writes the page and puts it in place, like the summary (StagedStream::Finish).
    void Finish(std::size_t files, std::size_t failed) override;

private:
    StagedStream page_;
    ReportFacts facts_;
    RecordExtras extras_;
    ScratchFile rows_;
    ScratchFile sections_;
    RunTally tally_;
};

} // namespace tavrel::cli
