// A first guess of what each column of a lab's table holds, from the words of its header and
// from which columns hold numbers, for the mapping dialog to open with.
#pragma once

#include "measured_form.h"
#include "table_layout.h"

namespace tavrel::workbench {

// The layout's own reading (ReadingOfLayout) with the columns its header suggests: "from" and
// "to" for the faces, "depth" with "thickness" for midpoints, "thickness" alone for stacked
// layers, "remark", "note", "comment" or "excl…" for the column that leaves rows out, "sd",
// "std" or "uncert…" for each value's uncertainty; the depth unit from "(mm)", "(cm)",
// "(µm)" or "(um)" in a depth column's header; the values in the last column, among those no
// other role took, whose filled cells are all numbers. Only forms the engine accepts are
// guessed: faces come in pairs, and a midpoint needs a thickness.
[[nodiscard]] TableReading GuessedReading(const TableLayout& layout);

} // namespace tavrel::workbench
