// A first guess of what each column of a lab's table holds, from the words of its header and
// from which columns hold numbers, for the mapping dialog to open with.
#pragma once

#include "measured_form.h"
#include "table_layout.h"

#include <vector>

namespace tavrel::workbench {

// The layout's own reading (ReadingOfLayout) with the columns and the depth unit the engine
// guesses from its header and from which columns hold numbers (GuessColumns).
// Per column, whether its filled cells below the header are all numbers, and one at least is.
[[nodiscard]] std::vector<bool> NumericColumns(const TableLayout& layout);

[[nodiscard]] TableReading GuessedReading(const TableLayout& layout);

} // namespace tavrel::workbench
