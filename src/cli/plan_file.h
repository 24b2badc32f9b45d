// A plan for a batch of specimens: a CSV with one row per specimen, a "file" column and a
// column for each option the row sets, named as the long option ("hours", "levels",
// "value-column", ...). The command line's options are the defaults for what a row leaves out.
#pragma once

#include "fit_inputs.h"
#include "fit_option_texts.h"

#include <string>
#include <vector>

namespace tavrel::cli {

// Each specimen's inputs, its file named relative to the plan's folder (as in inputs.file).
// The whole plan is checked before anything is fitted: the first bad row refuses it with a
// FitError naming the plan, the row, the column and the reason; a row with more cells than the
// header, a column named twice and a NUL byte are such faults too. A "group" column, when the
// plan has one, names each specimen's series in `groups`, for a shared factor.
[[nodiscard]] std::vector<FitInputs> ReadPlan(const std::string& planFile,
                                              const FitOptionTexts& defaults,
                                              std::vector<std::string>* groups = nullptr);

// The column that names a specimen's series.
inline constexpr std::string_view kGroupColumn = "group";

} // namespace tavrel::cli
