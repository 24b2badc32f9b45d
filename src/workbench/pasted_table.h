// A table pasted from a spreadsheet, as the specimen's source: spreadsheets copy cells as
// tab-separated text, which the engine's delimited reader takes as it is.
#pragma once

#include "delimited_text.h"
#include "series.h"

#include <optional>
#include <string_view>

namespace tavrel::workbench {

struct PastedTable {
    SourceData source;        // no origin; the text as copied (see TableFromClipboard)
    DelimitedTextFormat text; // tab: a single column of 0,81 is then not taken for two
};

// The clipboard's text, UTF-8, as a source: its CR LF or LF line ends, a last line end and
// decimal commas kept, since the reader takes them. Only a first cell beginning with '#'
// is quoted, which the reader would otherwise skip as a comment line. None when the text
// holds nothing but blanks and line ends.
[[nodiscard]] std::optional<PastedTable> TableFromClipboard(std::string_view clipboardText);

} // namespace tavrel::workbench
