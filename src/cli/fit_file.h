// Fits one measured file of a batch on the calling thread, with a run of its own, and
// writes what belongs to that file: the fitted profile and, when asked, the plot.
#pragma once

#include "file_report.h"
#include "fit_inputs.h"

#include <filesystem>

namespace tavrel::cli {

struct FileOutputs {
    std::filesystem::path fittedDir; // empty: the current directory
    std::filesystem::path plotDir;   // empty: no plot
    bool stage = false;              // leave the files staged in the report, else write them
    char decimalSeparator = '.';
};

// Never throws for a failure of the file: every error ends up in the report's message.
// `inputs.file` names the measured file.
[[nodiscard]] FileReport FitOneFile(const FitInputs& inputs, const FileOutputs& outputs);

} // namespace tavrel::cli
