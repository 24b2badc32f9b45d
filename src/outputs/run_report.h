// A document of the whole run, written beside its other outputs: each file's report as it is
// committed, in the order of the batch, then the document put in place when the batch ends.
// The page (HTML) is tavrel-fit's own; a front end may supply other kinds (a PDF).
#pragma once

#include "file_report.h"
#include "fit_inputs.h"
#include "report_facts.h"
#include "summary_records.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tavrel::cli {

class RunReport {
public:
    RunReport() = default;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;
    virtual ~RunReport() = default;

    // Each file in the order of the batch, with its own inputs.
    virtual void Add(const FileReport& report, const FitInputs& inputs) = 0;

    // Writes the document and puts it in place, as StagedStream::Finish does: FitError
    // ("Stream write error", "Unable to create file ...") or RunStopped.
    virtual void Finish(std::size_t files, std::size_t failed) = 0;
};

// Makes the document named `fileName`, staged at once: a file that cannot be made fails
// here, before anything is fitted, with "Unable to create file ...".
using RunReportMaker = std::function<std::unique_ptr<RunReport>(
    const std::string& fileName, const ReportFacts& facts, RecordExtras extras)>;

// The kinds a report may be, by the ending of its name.
enum class ReportKind { Html, Pdf };

// Nothing for a name that ends in neither .html/.htm nor .pdf (any case).
[[nodiscard]] std::optional<ReportKind> ReportKindOf(const std::string& fileName);

} // namespace tavrel::cli
