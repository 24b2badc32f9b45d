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
    // Each line keeps the space it broke at, so that the lines put together are the text.
    const auto fits = [&](std::string_view line) {
        while (line.ends_with(' ')) {
            line.remove_suffix(1);
        }
        return EstimatedWidth(line, size, bold) <= width;
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size() - 1) + 1;
        std::string_view piece = text.substr(at, end - at); // a word and the space after it
        at = end;
        if (fits(line + std::string(piece))) {
            line += piece;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        // A word wider than a whole line: cut it where the line is full.
        while (!fits(piece)) {
            const std::size_t cut = FittingPrefix(piece, size, bold, width);
            lines.emplace_back(piece.substr(0, cut));
            piece.remove_prefix(cut);
        }
        line = piece;
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace tavrel::cli
