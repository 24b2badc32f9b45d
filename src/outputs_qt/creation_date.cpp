#include "creation_date.h"

#include <cctype>

namespace tavrel::outputs_qt {

namespace {

constexpr std::string_view kDateKey = "/CreationDate (";

} // namespace

std::optional<std::string> PdfDateOf(std::string_view reportDate)
{
    std::string digits;
    for (const char c : reportDate) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            digits += c;
        }
    }
    // Year, month, day, hour, minute, second: the date is in UTC.
    if (digits.size() != 14) {
        return std::nullopt;
    }
    return "D:" + digits + "Z";
}

std::optional<DateSpan> CreationDateIn(std::string_view head)
{
    const std::size_t key = head.find(kDateKey);
    if (key == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = key + kDateKey.size();
    const std::size_t end = head.find(')', start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return DateSpan{.start = start, .length = end - start};
}

std::string WithCreationDate(std::string head, DateSpan span, std::string_view date)
{
    if (date.size() > span.length) {
        return head;
    }
    // "(date)" then spaces: the bytes after the closing parenthesis of the stamp stay put.
    std::string replacement = std::string(date) + ")";
    replacement.append(span.length - date.size(), ' ');
    head.replace(span.start, span.length + 1, replacement);
    return head;
}

} // namespace tavrel::outputs_qt
