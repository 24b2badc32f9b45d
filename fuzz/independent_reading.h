// A second, deliberately different reading of a measured file, written from the file rules
// alone: the fuzz target compares the engine against it. Lines are cut with a character
// scan, numbers are matched with a regular expression and converted with strtod.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::fuzz {

// CR LF, LF and CR each end a line; a break at the very end starts no further line.
inline std::vector<std::string> LinesOf(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string current;
    bool open = false; // a line has started and not yet ended
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        } else {
            current += c;
            open = true;
        }
    }
    if (open) {
        lines.push_back(current);
    }
    return lines;
}

// The text a line leaves for the number grammar: cut at the first NUL, the first decimal
// separator made a '.', control bytes and blanks stripped from both ends.
inline std::string CleanedText(const std::string& line, char decimalSeparator)
{
    std::string text = line.substr(0, line.find('\0'));
    const auto separator = text.find(decimalSeparator);
    if (separator != std::string::npos) {
        text[separator] = '.';
    }
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    std::size_t first = 0;
    while (first < text.size() && blank(text[first])) {
        ++first;
    }
    return text.substr(first);
}

inline bool IsNumberText(const std::string& text)
{
    static const std::regex grammar("[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    return text.size() <= 255 && std::regex_match(text, grammar);
}

// The exponent as written, its magnitude capped just above the largest allowed (9862).
inline long WrittenExponent(const std::string& text)
{
    const auto e = text.find_first_of("eE");
    if (e == std::string::npos) {
        return 0;
    }
    std::size_t i = e + 1;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    long magnitude = 0;
    for (; i < text.size(); ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 9863) {
            magnitude = 9863;
        }
    }
    return negative ? -magnitude : magnitude;
}

// What reading one line must give: a value, or the text of the message it must end with.
struct ExpectedReading {
    std::optional<double> value;
    std::string message;
};

inline ExpectedReading ExpectedReadingOf(const std::string& line, char decimalSeparator)
{
    const std::string text = CleanedText(line, decimalSeparator);
    if (!IsNumberText(text)) {
        // A long line is quoted by its first 1000 bytes and an ellipsis.
        const std::string quoted = line.size() > 1000 ? line.substr(0, 1000) + "..." : line;
        return {std::nullopt, '"' + quoted + "\" is an invalid float"};
    }
    if (std::labs(WrittenExponent(text)) > 9862) {
        return {std::nullopt, "Floating point overflow"};
    }
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) {
        return {std::nullopt, "Floating point overflow"};
    }
    return {value, {}};
}

} // namespace tavrel::fuzz
