// Delimited text as spreadsheets export it: comma, semicolon or tab between fields, quoted
// fields as RFC 4180 has them, a byte-order mark, any line ends, '#' comment lines; in UTF-8,
// UTF-16 or an 8-bit encoding (text_decoding.h), decoded to UTF-8 before it is split.
#pragma once

#include "text_decoding.h"
#include "text_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// What the user declared; anything left open is found from the text.
struct DelimitedTextFormat {
    std::optional<char> delimiter;            // ',', ';' or '\t'
    std::optional<bool> decimalComma;         // numbers written 0,513
    std::optional<DeclaredEncoding> encoding; // none: by the mark, else UTF-8 or Windows-1252
    // The line the table's header is on: the delimiter and the decimal comma are found from
    // it on, so that a title, a date or a note above the table cannot mislead them.
    std::size_t fromLine = 1;
};

struct DelimitedText {
    TextTable table;
    char delimiter = ','; // also when none was found: the text has no comma outside quotes
    bool decimalComma = false;
};

// The delimiter's name in a message: "comma", "semicolon" or "tab".
[[nodiscard]] std::string DelimiterName(char delimiter);

// Throws FitError naming `fileName` and the line of the first fault (a byte the encoding
// does not take, an unclosed quote), or naming UTF-16 text without a byte-order mark, whose
// encoding must be declared.
[[nodiscard]] DelimitedText ReadDelimitedText(std::string_view bytes,
                                              const DelimitedTextFormat& format,
                                              const std::string& fileName);

} // namespace tavrel
