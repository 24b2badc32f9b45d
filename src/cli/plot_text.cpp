#include "plot_text.h"

#include <algorithm>

namespace tavrel::cli {

namespace {

bool ContinuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// The longest start of `word` (whole characters, at least one) that fits `width`.
std::size_t FittingPrefix(std::string_view word, double size, bool bold, double width)
{
    std::size_t end = 0;
    std::size_t fitting = 0;
    while (end < word.size()) {
        std::size_t next = end + 1;
        while (next < word.size() && ContinuesCharacter(word[next])) {
            ++next;
        }
        if (fitting > 0 && EstimatedWidth(word.substr(0, next), size, bold) > width) {
            break;
        }
        end = next;
        fitting = end;
    }
    return fitting;
}

} // namespace

std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !ContinuesCharacter(c); }));
}

double EstimatedWidth(std::string_view text, double size, bool bold)
{
    return static_cast<double>(CharacterCount(text)) * size * (bold ? 0.68 : 0.6);
}

std::vector<std::string> WrappedLines(std::string_view text, double size, bool bold, double width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, space - at);
        at = space + 1;
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (EstimatedWidth(joined, size, bold) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than a whole line: cut it where the line is full.
        while (EstimatedWidth(word, size, bold) > width) {
            const std::size_t cut = FittingPrefix(word, size, bold, width);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = word;
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace tavrel::cli
