// Where a specimen's left-out values would stand on its plot, so that they can be shown and
// clicked to bring them back. The fit's report knows only the values it used; the table,
// read again without the exclusions, knows the rest.
#pragma once

#include "file_report.h"
#include "plot_marks.h"
#include "series.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tavrel::workbench {

// The values `specimen` leaves out, placed by the positions of the values `report` fitted:
// a left-out value lies where its neighbours' spacing puts it. Empty when the specimen reads
// no table or its table cannot be read.
[[nodiscard]] std::vector<ExcludedPoint> LeftOutValues(const Specimen& specimen,
                                                       const cli::FileReport& report);

// The table reading that reads a plain one-value file as a table of one column, so that its
// values can be left out by row; the same values in the same order.
[[nodiscard]] TableReading PlainFileAsTable();

// The rows of every value of `specimen`'s table, exclusions left out; none when it reads no
// table or the table cannot be read.
[[nodiscard]] std::optional<std::vector<std::size_t>> TableRows(const Specimen& specimen);

} // namespace tavrel::workbench
