// How a measured file is to be read and understood: by the one-value-per-line rules or as a
// lab's table, the concentrations the two halves started at, and the specimen around the
// slices. The default reads a plain file on the 0-to-1 scale, as every run always has.
#pragma once

#include "concentration_levels.h"
#include "delimited_text.h"
#include "table_profile.h"
#include "text_table.h"
#include "workbook_signature.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// A table and how to read it.
struct TableReading {
    TableRequest request = {};
    DelimitedTextFormat text = {};    // for delimited text
    std::optional<std::string> sheet; // for a workbook: none is its first sheet
};

// How the reading's delimited text is read: as declared, its delimiter and decimal comma
// found from the header row on where one is declared.
[[nodiscard]] inline DelimitedTextFormat TextFormatOf(const TableReading& reading)
{
    DelimitedTextFormat format = reading.text;
    format.fromLine = reading.request.headerRow.value_or(format.fromLine);
    return format;
}

// Which of the two starting levels a fit determines along with the factor, rather than
// taking them as given.
struct LevelFreedom {
    bool high = false;
    bool low = false;

    [[nodiscard]] int Count() const { return (high ? 1 : 0) + (low ? 1 : 0); }
};

struct MeasuredForm {
    // None: a plain file, unless it is a workbook, which is always read as a table.
    std::optional<TableReading> table;
    // None: values on the 0-to-1 scale. A level that `fitted` names is not read from here.
    std::optional<ConcentrationLevels> levels;
    LevelFreedom fitted = {};
    // The standard uncertainty of every measured value, in the data's unit, when the table
    // gives none per row (TableColumns::uncertainty); none of either: an unweighted fit.
    std::optional<double> uncertainty;
    // In the table's depth unit: how long the specimen was (none: to the last slice's far
    // face) and where the two halves met (none: in the middle).
    std::optional<double> specimenLength;
    std::optional<double> stepAt;
    // A table of equal slices is refused while columns are headed as depths
    // (TableRequest::refuseUnchosenDepths), a workbook read without table options too.
    bool refuseUnchosenDepths = false;
};

// Turns a workbook's bytes into the table of one sheet (none: the first), or throws the
// FitError of a workbook that cannot be read. Supplied by a front end that can read
// workbooks; a run without one refuses them.
using WorkbookDecoder = std::function<TextTable(
    std::string_view bytes, const std::optional<std::string>& sheet, const std::string& fileName)>;

} // namespace tavrel
