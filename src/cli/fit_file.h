// Fits one measured file of a batch on the calling thread, with a run of its own, and
// writes what belongs to that file: the fitted profile and, when asked, the plot.
#pragma once

#include "command_line.h"
#include "file_report.h"

#include <string>

namespace tavrel::cli {

struct FileOutputs {
    std::string fittedDir; // empty: the current directory
    std::string plotDir;   // empty: no plot
    bool quality = false;  // compute the misfit and the interval
    bool stage = false;    // leave the files staged in the report, else write them at once
    char decimalSeparator = '.';
};

// Never throws for a failure of the file: every error ends up in the report's message.
[[nodiscard]] FileReport FitOneFile(const std::string& file, const FitOptions& options,
                                    const FileOutputs& outputs);

// `name` inside `folder` ("" is the current directory).
[[nodiscard]] std::string InFolder(const std::string& folder, const std::string& name);

// Where the plot of `file` goes: DIR/<base name>.svg.
[[nodiscard]] std::string PlotPath(const std::string& plotDir, const std::string& file);

} // namespace tavrel::cli
