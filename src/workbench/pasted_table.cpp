#include "pasted_table.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace tavrel::workbench {
namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Copies the text, quoting each cell that begins with '#' while everything before it on its
// line is blank: the delimited reader skips such a line as a comment, and a spreadsheet's
// "# of slice" header would vanish with it. Quoted cells, which may hold tabs and line ends,
// are copied whole, so that a '#' inside one is left alone.
std::string WithoutCommentLookalikes(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    bool blankSoFar = true; // the line holds nothing but blanks before this cell
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t first = at;
        while (first < text.size() && text[first] == ' ') {
            ++first;
        }
        kept.append(text.substr(at, first - at));
        at = first;
        if (at < text.size() && text[at] == '"') {
            kept += text[at++];
            while (at < text.size()) {
                const char c = text[at++];
                kept += c;
                if (c == '"') {
                    if (at < text.size() && text[at] == '"') {
                        kept += text[at++];
                        continue;
                    }
                    break;
                }
            }
            blankSoFar = false;
        } else if (blankSoFar && at < text.size() && text[at] == '#') {
            std::size_t end = at;
            while (end < text.size() && text[end] != '\t' && !IsLineEnd(text[end])) {
                ++end;
            }
            kept += '"';
            for (const char c : text.substr(at, end - at)) {
                kept += c == '"' ? std::string("\"\"") : std::string(1, c);
            }
            kept += '"';
            at = end;
            blankSoFar = false;
        }
        // The rest of the cell, to its tab or its line end.
        while (at < text.size() && text[at] != '\t' && !IsLineEnd(text[at])) {
            blankSoFar = blankSoFar && text[at] == ' ';
            kept += text[at++];
        }
        if (at < text.size()) {
            if (IsLineEnd(text[at])) {
                blankSoFar = true;
            }
            kept += text[at++];
        }
    }
    return kept;
}

} // namespace

std::optional<PastedTable> TableFromClipboard(std::string_view clipboardText)
{
    const bool empty = std::all_of(clipboardText.begin(), clipboardText.end(),
                                   [](char c) { return IsBlank(c) || IsLineEnd(c); });
    if (empty) {
        return std::nullopt;
    }
    PastedTable pasted;
    pasted.source.bytes = WithoutCommentLookalikes(clipboardText);
    pasted.text.delimiter = '\t';
    return pasted;
}

} // namespace tavrel::workbench
