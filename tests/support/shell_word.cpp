#include "shell_word.h"

#include <cstddef>

namespace tavrel::testing {

namespace {

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The escape after the backslash at `at` inside $'…': its byte, and where the part goes on.
std::optional<char> EscapeAt(std::string_view word, std::size_t& at)
{
    const char letter = word[at];
    ++at;
    switch (letter) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 't':
        return '\t';
    case 'n':
        return '\n';
    case 'v':
        return '\v';
    case 'f':
        return '\f';
    case 'r':
        return '\r';
    case '\\':
    case '\'':
    case '"':
        return letter;
    default:
        break;
    }
    if (!IsOctal(letter)) {
        return std::nullopt;
    }
    auto value = static_cast<unsigned>(letter - '0');
    for (int digits = 1; digits < 3 && at < word.size() && IsOctal(word[at]); ++digits, ++at) {
        value = value * 8 + static_cast<unsigned>(word[at] - '0');
    }
    return static_cast<char>(value & 0xFFU);
}

} // namespace

std::optional<std::string> ShellWordBytes(std::string_view word)
{
    std::string bytes;
    std::size_t at = 0;
    while (at < word.size()) {
        if (word.substr(at).starts_with("\\'")) {
            bytes += '\'';
            at += 2;
        } else if (word[at] == '\'') {
            const std::size_t end = word.find('\'', at + 1);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            bytes.append(word.substr(at + 1, end - at - 1));
            at = end + 1;
        } else if (word.substr(at).starts_with("$'")) {
            at += 2;
            while (at < word.size() && word[at] != '\'') {
                if (word[at] != '\\') {
                    bytes += word[at++];
                    continue;
                }
                if (++at == word.size()) {
                    return std::nullopt;
                }
                const std::optional<char> byte = EscapeAt(word, at);
                if (!byte) {
                    return std::nullopt;
                }
                bytes += *byte;
            }
            if (at == word.size()) {
                return std::nullopt;
            }
            ++at;
        } else {
            return std::nullopt;
        }
    }
    return bytes;
}

} // namespace tavrel::testing
