// What reading a lab's table costs beside the fit it feeds: the same 49 slices as a plain
// file, a CSV table with slice faces in mm, and an XLSX workbook of that table.
#pragma once

namespace tavrel::bench {

// Registers "Tables/read/<form>" (loading the measured values alone) and "Tables/fit/<form>"
// (loading, setting up the model and the whole search), for the forms "plain", "csv" and
// "xlsx". False, with a note on stderr, when the three forms do not read to the same values.
[[nodiscard]] bool RegisterTableBenchmarks();

} // namespace tavrel::bench
