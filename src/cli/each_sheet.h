// Specimens read sheet by sheet from workbooks: a workbook whose sheets each hold one
// specimen's profile is a series in one file, and its specimens' outputs must be told apart
// by their sheets.
#pragma once

#include "fit_inputs.h"

#include <string>
#include <vector>

namespace tavrel::cli {

struct SheetSpecimens {
    std::vector<FitInputs> inputs;   // each specimen's, its file and sheet set
    std::vector<std::string> groups; // the series of each: its workbook, or "" for text files
};

// For --each-sheet: every visible sheet of each workbook among `files`, in tab order, with
// `options`, named by its sheet; any other file once, as given. A file that cannot be read
// or listed stays one specimen, so that its own fit says what is wrong with it.
[[nodiscard]] SheetSpecimens EachSheet(const std::vector<std::string>& files,
                                       const FitInputs& options);

// Names by its sheet each specimen that names one while another specimen is read from the
// same file, as a plan's rows for several sheets of one workbook do: a file read once keeps
// the names it has always had.
void NameSharedFileSheets(std::vector<FitInputs>& specimens);

} // namespace tavrel::cli
