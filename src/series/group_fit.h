// Files whose groups each share one factor: every file of a group is read and set up, the
// group's factor is found on the sum of their misfits, and each file then gets its report,
// its fitted file and its plot at that factor, as a file fitted alone does.
#pragma once

#include "file_report.h"
#include "fit_file.h"
#include "fit_inputs.h"

#include <string>
#include <vector>

namespace tavrel::cli {

// One report per file, in the order of `inputs`; `groups` names each file's group (empty
// names are one group of their own). A file that fails leaves its group unfitted, each other
// file saying why. Throws FitError, before any file of any group is fitted, for a group that
// cannot share a factor: one of a single file, one mixing stated uncertainties with none, one
// whose files are searched on different ranges, one holding a profile that runs against the
// direction it is fitted in.
// The files are read through `measured`.
[[nodiscard]] std::vector<FileReport> FitGroups(const std::vector<FitInputs>& inputs,
                                                const std::vector<std::string>& groups,
                                                const FileOutputs& outputs, FileReader& measured);

// The same for files read from the disk.
[[nodiscard]] std::vector<FileReport> FitGroups(const std::vector<FitInputs>& inputs,
                                                const std::vector<std::string>& groups,
                                                const FileOutputs& outputs);

} // namespace tavrel::cli
