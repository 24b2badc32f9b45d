// The report set down the pages: the title and the facts of the run, the specimens' table,
// each series' shared factor, each specimen's section (title, plot, errors, notes, details,
// numbers), then the assumptions and where the manual tells how far to trust the factor.
#pragma once

#include "page_flow.h"
#include "report_content.h"
#include "scratch_file.h"

#include <string>
#include <utility>
#include <vector>

namespace tavrel::outputs_qt {

struct ReportParts {
    std::vector<std::pair<std::string, std::string>> facts;
    ScratchFile& rows;     // RowLine per file
    ScratchFile& sections; // SectionLine per file
    const std::vector<cli::Series>& series;
    std::vector<std::string> assumptions;
    std::string trustPointer;
};

// Sets the whole report into `flow`: counts its pages, or paints them.
void SetReport(PageFlow& flow, const ReportParts& parts);

} // namespace tavrel::outputs_qt
