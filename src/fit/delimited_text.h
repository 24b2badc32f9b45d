// Delimited text as spreadsheets export it: comma, semicolon or tab between fields, quoted
// fields as RFC 4180 has them, a byte-order mark, any line ends, '#' comment lines.
#pragma once

#include "text_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// What the user declared; anything left open is found from the text.
struct DelimitedTextFormat {
    std::optional<char> delimiter;    // ',', ';' or '\t'
    std::optional<bool> decimalComma; // numbers written 0,513
};

struct DelimitedText {
    TextTable table;
    char delimiter = ','; // also when none was found: the text has no comma outside quotes
    bool decimalComma = false;
};

// Throws FitError naming `fileName` and the line of the first fault (an unclosed quote).
[[nodiscard]] DelimitedText ReadDelimitedText(std::string_view bytes,
                                              const DelimitedTextFormat& format,
                                              const std::string& fileName);

} // namespace tavrel
