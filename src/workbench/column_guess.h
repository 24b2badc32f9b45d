// A first guess of what each column of a lab's table holds, from the words of its header and
// from which columns hold numbers, for the mapping dialog to open with.
#pragma once

#include "measured_form.h"
#include "table_layout.h"

namespace tavrel::workbench {

// The layout's own reading (ReadingOfLayout) with the columns and the depth unit the engine
// guesses from its header and from which columns hold numbers (GuessColumns).
[[nodiscard]] TableReading GuessedReading(const TableLayout& layout);

} // namespace tavrel::workbench
