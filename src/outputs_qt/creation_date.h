// The PDF writer stamps each document with the clock's date and time. A report's bytes must
// follow from its inputs alone (SOURCE_DATE_EPOCH): the stamp is put back to the report's
// own date, without moving any byte after it, so the file's offsets stay right.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::outputs_qt {

// "D:20261216100431Z" from the report's date "2026-12-16 10:04:31 UTC"; nothing when that
// does not hold the fourteen digits of a date and time.
[[nodiscard]] std::optional<std::string> PdfDateOf(std::string_view reportDate);

// Where the document's head holds its creation date: the string after "/CreationDate (" up
// to its closing parenthesis. Nothing while the head has not come that far.
struct DateSpan {
    std::size_t start = 0; // the first byte inside the parentheses
    std::size_t length = 0;
};
[[nodiscard]] std::optional<DateSpan> CreationDateIn(std::string_view head);

// The head with its creation date replaced by `date`, padded with spaces after the closing
// parenthesis (white space between tokens) to the stamp's own length; the head as it is when
// `date` is longer than the stamp.
[[nodiscard]] std::string WithCreationDate(std::string head, DateSpan span, std::string_view date);

} // namespace tavrel::outputs_qt
