// How the workbench reads a source it opens or is pasted: a plain profile as it is, a table
// by the columns the user chooses in the mapping dialog, which offers what was chosen last for
// a table of the same layout and remembers the new choice.
#pragma once

#include "delimited_text.h"
#include "layout_memory.h"
#include "measured_form.h"
#include "series.h"

#include <optional>
#include <string>

class QWidget;

namespace tavrel::workbench {

enum class ReadingAnswer { Plain, Table, Cancelled };

struct SourceReading {
    ReadingAnswer answer = ReadingAnswer::Plain;
    std::optional<TableReading> table; // with ReadingAnswer::Table: the specimen's measured.table
};

// Asks, in a modal ColumnMappingDialog over `parent`, how `source` (shown as `name`) is to be
// read, unless it is a plain profile; `declared`: a paste's tab (PastedTable::text).
[[nodiscard]] SourceReading AskSourceReading(const SourceData& source, const std::string& name,
                                             const DelimitedTextFormat& declared,
                                             LayoutMemory& memory, QWidget* parent);

} // namespace tavrel::workbench
