// The whole of tavrel-fit apart from the process: arguments in, text and files out, the
// exit code returned. One file behaves as the window's fit run; several make a batch.
#pragma once

#include "number_text.h"
#include "run_report.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tavrel::cli {

struct Terminal {
    bool out = false; // stdout is a terminal
    bool err = false; // stderr is a terminal: show progress there
};

// `arguments` excludes the program name; `in` is read for `--files-from -` (none: an empty
// list); `pdfReport` makes a --report FILE.pdf (none: such a report is refused). The exit
// codes are those of exit_codes.h.
[[nodiscard]] int RunTavrelFit(const std::vector<std::string>& arguments,
                               const NumberFormat& format, std::ostream& out, std::ostream& err,
                               Terminal terminal = {}, std::istream* in = nullptr,
                               const RunReportMaker& pdfReport = {});

} // namespace tavrel::cli
