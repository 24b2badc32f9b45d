// The two files of a fit run: the measured profile it reads (one value per line, slice by
// slice; read by MeasuredProfileReader) and the fitted profile it writes (one "position, value"
// line per model cell).
#pragma once

#include "concentration_levels.h"
#include "number_text.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The base name of a measured file name text: what follows the last '\', '/' or ':', less
// the extension from the last '.'; it never holds a directory part.
[[nodiscard]] std::string BaseName(std::string_view fileNameText);

// The name of the fitted file for a measured file name text: "fitted_distribution_for_"
// + base name + ".csv".
[[nodiscard]] std::string FittedProfileName(std::string_view fileNameText);

// A sheet's name as part of a file name on every system: each character Windows refuses in
// a name (< > : " / \ | ? * and the control characters) becomes '_', and trailing dots and
// blanks, which Windows drops, are left out. Two sheets may give the same text.
[[nodiscard]] std::string SafeSheetName(std::string_view sheet);

// The base name of a specimen read from one sheet of a workbook: the file's base name, '_'
// and the sheet's safe name; the file's base name alone when `sheet` is empty.
[[nodiscard]] std::string SheetBaseName(std::string_view fileNameText, std::string_view sheet);

// "fitted_distribution_for_" + SheetBaseName + ".csv".
[[nodiscard]] std::string FittedProfileName(std::string_view fileNameText, std::string_view sheet);

// The name of the plot of the measured file `fileNameText` in the plot folder:
// "<base name>.svg", as the fitted file is named after the same base name; with a sheet,
// "<base name>_<sheet>.svg" (SheetBaseName).
[[nodiscard]] std::string PlotName(std::string_view fileNameText, std::string_view sheet = {});

// The fitted file's text: one line per cell i = 1..cells.size(), the cell centre
// (i - 0.5) * dx with two decimals, ", ", the value with three decimals, CR LF.
[[nodiscard]] std::string FittedProfileText(std::span<const double> cells, double dx,
                                            char decimalSeparator);

// The units a table's fitted file shows: positions in the table's depth unit, values in the
// data's own unit; each left as the model has it when not given.
struct FittedUnits {
    std::optional<double> lengthPerSlice;      // depth units per slice
    std::optional<ConcentrationLevels> levels; // the starting concentrations
};

// The same text with positions and values in `units`.
[[nodiscard]] std::string FittedProfileText(std::span<const double> cells, double dx,
                                            char decimalSeparator, const FittedUnits& units);

} // namespace tavrel
