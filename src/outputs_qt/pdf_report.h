// The report of a run as a PDF on A4, with the same content as the HTML page
// (report_content.h). Written in constant memory: each file's row and section wait in
// scratch files until the last file is in; then the pages are laid out once to count them
// and once more to paint them, straight into the staged file.
#pragma once

#include "file_access.h"
#include "report_content.h"
#include "report_facts.h"
#include "run_report.h"
#include "scratch_file.h"
#include "summary_records.h"

#include <cstddef>
#include <string>

namespace tavrel::outputs_qt {

class PdfReport final : public cli::RunReport {
public:
    // Stages the document beside `fileName` at once: a file that cannot be made fails here,
    // before anything is fitted, with "Unable to create file ...". Needs a QGuiApplication
    // for its fonts by the time it finishes.
    PdfReport(const std::string& fileName, cli::ReportFacts facts, cli::RecordExtras extras);

    void Add(const cli::FileReport& report, const FitInputs& inputs) override;

    // Writes the document and puts it in place, like the summary (StagedStream::Finish).
    void Finish(std::size_t files, std::size_t failed) override;

private:
    StagedStream document_;
    cli::ReportFacts facts_;
    cli::RecordExtras extras_;
    ScratchFile rows_;
    ScratchFile sections_;
    cli::RunTally tally_;
};

// Makes PdfReports, starting Qt's GUI half (fonts, no window) when first asked for one, so
// that a run without a PDF needs neither Qt nor a display. The application lives as long as
// the maker.
[[nodiscard]] cli::RunReportMaker PdfReportMaker();

} // namespace tavrel::outputs_qt
