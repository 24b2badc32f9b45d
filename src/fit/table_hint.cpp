#include "table_hint.h"

#include "number_text.h"

#include <algorithm>
#include <cctype>

namespace tavrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasLetter(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) != 0 && c != 'e' && c != 'E';
    });
}

// The fields of a line split at `delimiter`, each a number with '.' or ',' as its point.
bool NumbersApart(std::string_view text, char delimiter)
{
    if (text.find(delimiter) == std::string_view::npos) {
        return false;
    }
    std::size_t numbers = 0;
    while (true) {
        const std::size_t end = text.find(delimiter);
        const std::string_view field = text.substr(0, end);
        if (ReadNumber(field, '.').status == ReadStatus::Ok ||
            ReadNumber(field, ',').status == ReadStatus::Ok) {
            ++numbers;
        }
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return numbers >= 1;
}

// What in the line looks like a table's, in words; empty for none.
std::string TableFeature(const BadLine& line, char decimalSeparator)
{
    std::string_view text = line.text;
    if (text.starts_with(kByteOrderMark)) {
        return "begins with a byte-order mark";
    }
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string_view::npos && text[first] == '#') {
        return "is a comment";
    }
    if (text.find_first_not_of(" \t\r") == std::string_view::npos) {
        return line.last ? "is a blank last line" : "";
    }
    if (decimalSeparator != ',' && ReadNumber(text, ',').status == ReadStatus::Ok) {
        return "holds a decimal comma";
    }
    if (NumbersApart(text, '\t') || NumbersApart(text, ';') || NumbersApart(text, ',')) {
        return HasLetter(text) && line.number == 1 ? "is a header line" : "holds several columns";
    }
    if (HasLetter(text) && line.number == 1) {
        return "is a header line";
    }
    return {};
}

} // namespace

std::string TableHint(const std::string& fileName, const BadLine& line, char decimalSeparator)
{
    const std::string feature = TableFeature(line, decimalSeparator);
    if (feature.empty()) {
        return {};
    }
    return Quoted(fileName) + ", line " + std::to_string(line.number) + " " + feature +
           ": read the file as a table with --table";
}

} // namespace tavrel
