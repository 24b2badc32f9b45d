// How a specimen is named where a workbook gives several: its file, and the sheet it was read
// from in brackets, "lab.xlsx [B2]". A specimen that is its file alone keeps the file's name,
// so that runs of one sheet per file read as they always have.
#pragma once

#include <string>

namespace tavrel::cli {

// "lab.xlsx [B2]", or the file alone when `sheet` is empty: for pages and messages.
[[nodiscard]] std::string SpecimenName(const std::string& file, const std::string& sheet);

// The same with the file and the sheet each shown as ShownName shows them: for a line on the
// terminal, which no name may break.
[[nodiscard]] std::string ShownSpecimenName(const std::string& file, const std::string& sheet);

} // namespace tavrel::cli
