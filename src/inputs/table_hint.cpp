#include "table_hint.h"

#include "number_text.h"
#include "text_decoding.h"

#include <algorithm>
#include <cctype>

namespace tavrel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A header names columns in a few words: printable text of a modest length with at least two
// letters, so that a stray "x", a run of bytes or a line of escape sequences is none.
constexpr std::size_t kLongestHeader = 200;

bool LooksLikeHeader(std::string_view text)
{
    const bool printable = std::ranges::all_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte != 0x7F) || c == '\t';
    });
    const auto letters = std::ranges::count_if(
        text, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    return printable && text.size() <= kLongestHeader && letters >= 2;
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
    const bool header = line.number == 1 && LooksLikeHeader(text);
    if (NumbersApart(text, '\t') || NumbersApart(text, ';') || NumbersApart(text, ',')) {
        return header ? "is a header line" : "holds several columns";
    }
    return header ? "is a header line" : "";
}

} // namespace

std::string TableHint(const std::string& fileName, const BadLine& line, char decimalSeparator)
{
    // The plain rules read bytes, in which UTF-16 text is half NULs; a table is decoded first.
    if (line.number == 1 && Utf16ByMark(line.text)) {
        return Quoted(fileName) + " is UTF-16 text: read the file as a table with --table";
    }
    if (const std::optional<TextEncoding> utf16 =
            line.number == 1 ? Utf16WithoutMark(line.text) : std::nullopt) {
        return Quoted(fileName) + " looks like UTF-16 text (" + ByteOrderName(*utf16) +
               ") without a byte-order mark: read the file as a table with --encoding " +
               Utf16Name(*utf16);
    }
    const std::string feature = TableFeature(line, decimalSeparator);
    if (feature.empty()) {
        return {};
    }
    return Quoted(fileName) + ", line " + std::to_string(line.number) + " " + feature +
           ": read the file as a table with --table";
}

} // namespace tavrel
