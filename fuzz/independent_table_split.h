// A second, deliberately different split of delimited text into rows and fields, written
// from the table rules alone: the table_text target compares the engine against it. One
// explicit state machine over the characters, where the engine reads field by field.
//
// The rules: a byte-order mark is dropped; CR LF, LF and CR each end a line; an empty line
// and a line whose first byte past spaces and tabs is '#' hold no row; fields are split at
// the delimiter, padded by spaces and tabs (not by a tab that is the delimiter); a field
// that begins with '"' (past its padding) runs to the next lone '"', "" standing for one
// quote and line ends kept as written; text after the closing quote is kept, trimmed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::fuzz {

struct SplitRow {
    std::size_t line = 0;
    std::vector<std::string> fields;
};

struct SplitText {
    std::vector<SplitRow> rows;
    std::optional<std::size_t> unclosedQuoteLine;
};

// `delimiter` none: every row is a single field.
inline SplitText SplitDelimited(std::string_view text, std::optional<char> delimiter)
{
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    enum class State { LineStart, FieldStart, Unquoted, Quoted, QuoteSeen, AfterQuote };
    const auto blank = [delimiter](char c) {
        return (c == ' ' || c == '\t') && !(delimiter && *delimiter == c);
    };
    const auto trim = [&blank](const std::string& s) {
        std::size_t first = 0;
        std::size_t last = s.size();
        while (first < last && blank(s[first])) {
            ++first;
        }
        while (last > first && blank(s[last - 1])) {
            --last;
        }
        return s.substr(first, last - first);
    };
    const auto lineEndLength = [text](std::size_t at) -> std::size_t {
        if (text[at] == '\r') {
            return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        }
        return text[at] == '\n' ? 1 : 0;
    };

    SplitText split;
    State state = State::LineStart;
    std::size_t line = 1;
    std::size_t quoteLine = 0;
    SplitRow row;
    std::string field; // the quoted part, or the raw unquoted text
    std::string rest;  // after a closing quote
    const auto endField = [&](State ending) {
        row.fields.push_back(ending == State::Unquoted ? trim(field) : field + trim(rest));
        field.clear();
        rest.clear();
    };
    const auto endRow = [&] {
        split.rows.push_back(std::move(row));
        row = {};
    };

    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        const std::size_t lineEnd = lineEndLength(at);
        const bool isDelimiter = delimiter && c == *delimiter;
        switch (state) {
        case State::LineStart: {
            if (lineEnd != 0) {
                at += lineEnd;
                ++line;
                continue;
            }
            std::size_t first = at;
            while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) {
                ++first;
            }
            if (first < text.size() && text[first] == '#') {
                while (at < text.size() && lineEndLength(at) == 0) {
                    ++at;
                }
                continue; // the line end is taken as an empty line's
            }
            row.line = line;
            state = State::FieldStart;
            continue;
        }
        case State::FieldStart:
            if (blank(c)) {
                ++at;
            } else if (c == '"') {
                quoteLine = line;
                state = State::Quoted;
                ++at;
            } else {
                state = State::Unquoted;
            }
            continue;
        case State::Quoted:
            if (c == '"') {
                state = State::QuoteSeen;
                ++at;
            } else if (lineEnd != 0) {
                field.append(text.substr(at, lineEnd));
                at += lineEnd;
                ++line;
            } else {
                field += c;
                ++at;
            }
            continue;
        case State::QuoteSeen:
            if (c == '"') {
                field += '"';
                state = State::Quoted;
                ++at;
                continue;
            }
            state = State::AfterQuote;
            continue;
        case State::Unquoted:
        case State::AfterQuote:
            if (isDelimiter) {
                endField(state);
                state = State::FieldStart;
                ++at;
            } else if (lineEnd != 0) {
                endField(state);
                endRow();
                state = State::LineStart;
                at += lineEnd;
                ++line;
            } else {
                (state == State::Unquoted ? field : rest) += c;
                ++at;
            }
            continue;
        }
    }
    switch (state) {
    case State::LineStart:
        break;
    case State::Quoted:
        split.unclosedQuoteLine = quoteLine;
        endField(State::AfterQuote);
        endRow();
        break;
    case State::FieldStart:
    case State::QuoteSeen:
    case State::AfterQuote:
        endField(State::AfterQuote);
        endRow();
        break;
    case State::Unquoted:
        endField(State::Unquoted);
        endRow();
        break;
    }
    return split;
}

} // namespace tavrel::fuzz
