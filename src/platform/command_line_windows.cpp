#include "command_line_windows.h"

#include "utf16_windows.h"

namespace tavrel {

namespace {

// Bare when the word holds no blank, tab or quote; otherwise in quotes, each quote escaped
// and the backslashes before a quote, or before the closing quote, doubled. Backslashes
// elsewhere stand for themselves, so paths keep their single backslashes.
std::wstring QuotedWord(const std::wstring& word)
{
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return word;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    quoted += L'"';
    return quoted;
}

} // namespace

std::optional<std::wstring> QuotedCommandLine(const std::vector<std::string>& words)
{
    std::wstring line;
    for (const std::string& word : words) {
        const auto wide = WideFromUtf8(word);
        if (!wide) {
            return std::nullopt;
        }
        line += (line.empty() ? L"" : L" ") + QuotedWord(*wide);
    }
    return line;
}

} // namespace tavrel
