// Loads a run's measured file as its form says: a plain file by the one-value-per-line rules,
// a table or a workbook through the table reader; then maps the values from the data's own
// unit onto the model's 0-to-1 scale.
#pragma once

#include "fit_state.h"
#include "measured_form.h"

#include <string>
#include <string_view>

namespace tavrel {

// The whole of a table's file (`kind` names it in the message: "table", "plan"), which the
// table readers need at once; refused past kMaxTableFileBytes.
[[nodiscard]] std::string ReadWholeTable(FileReader& files, const std::string& fileName,
                                         std::string_view kind);

// A table's bytes as every reader of them takes them: a workbook's sheet through
// `workbooks` (none: a workbook is refused, naming CSV as the cure), anything else as
// delimited text under the reading's declared format.
struct TableBytesRead {
    TextTable table;
    bool workbook = false;
    char delimiter = ',';      // delimited text: the one used, declared or found
    bool decimalComma = false; // the text's, declared or found; a workbook keeps the reading's
};

[[nodiscard]] TableBytesRead ReadTableBytes(std::string_view bytes, const TableReading& reading,
                                            const WorkbookDecoder& workbooks,
                                            const std::string& fileName);

// Fills CM[1..n], N = 2n, MeasuredUnit, Levels and, for a table that gives its slices'
// depths, Layout. Every refusal is a FitError naming the file and the place in it.
void LoadMeasured(TFitRun& run, const FitSources& sources, const std::string& fileNameText,
                  char decimalSeparator);

} // namespace tavrel
