// tavrel-fit: the fit run of the window, with its inputs given on the command line, for one
// measured file or a whole batch of them.
#include "console.h"
#include "tavrel_fit.h"
#ifdef TAVREL_FIT_WRITES_PDF
#include "pdf_report.h"
#endif

#include <iostream>

int main(int argc, char** argv)
{
    tavrel::cli::PrepareProcess();
    // Thousands of result lines go out through cout alone.
    std::ios::sync_with_stdio(false);
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();
#ifdef TAVREL_FIT_WRITES_PDF
    // Starts Qt only when a PDF report is asked for.
    const tavrel::cli::RunReportMaker pdfReport = tavrel::outputs_qt::PdfReportMaker();
#else
    const tavrel::cli::RunReportMaker pdfReport;
#endif
    return tavrel::cli::RunTavrelFit(tavrel::cli::ProgramArguments(argc, argv), format, std::cout,
                                     std::cerr, tavrel::cli::StandardStreamsAreTerminals(),
                                     &std::cin, pdfReport);
}
