// Delimited text as spreadsheets export it: comma, semicolon or tab between fields, quoted
// fields as RFC 4180 has them, a byte-order mark, any line ends, '#' comment lines.
#pragma once

#include "text_table.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// What the user declared; anything left open is found from the text.
struct DelimitedTextFormat {
    std::optional<char> delimiter;    // ',', ';' or '\t'
    std::optional<bool> decimalComma; // numbers written 0,513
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

// Whether `bytes` begin with a UTF-16 byte-order mark (FF FE or FE FF), which no UTF-8 text
// can; and the refusal of such a file.
[[nodiscard]] bool StartsAsUtf16(std::string_view bytes);
[[nodiscard]] std::string Utf16TextRefusal(const std::string& fileName);

// Throws FitError naming `fileName` and the line of the first fault (an unclosed quote), or
// naming UTF-16 text, which it does not read.
[[nodiscard]] DelimitedText ReadDelimitedText(std::string_view bytes,
                                              const DelimitedTextFormat& format,
                                              const std::string& fileName);

} // namespace tavrel
