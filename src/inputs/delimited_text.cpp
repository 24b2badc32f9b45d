#include "delimited_text.h"

#include "number_text.h"
#include "run_error.h"

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

namespace tavrel {

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Spaces and tabs pad fields, except a tab that separates them.
bool IsBlank(char c, std::optional<char> delimiter)
{
    return (c == ' ' || c == '\t') && c != delimiter;
}

std::string_view Trimmed(std::string_view text, std::optional<char> delimiter)
{
    while (!text.empty() && IsBlank(text.front(), delimiter)) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back(), delimiter)) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits text into rows of fields, one pass, with the quoting of RFC 4180. With no delimiter
// every record is one field. Knows nothing of limits or messages: it reports where an unclosed
// quote opened and leaves the refusal to its caller, since delimiter detection tries texts
// that are only wrong for a delimiter it will not choose.
class RecordScanner {
public:
    RecordScanner(std::string_view text, std::optional<char> delimiter)
        : text_(text), delimiter_(delimiter)
    {
    }

    // The next row, or nothing at the end of the text.
    std::optional<TableRow> Next()
    {
        while (at_ < text_.size()) {
            if (SkipLineIfEmptyOrComment()) {
                continue;
            }
            TableRow row{line_, {}};
            bool more = true;
            while (more) {
                if (++cells_ > kMaxTableCells) {
                    return std::nullopt;
                }
                row.cells.push_back(ReadField(more));
            }
            return row;
        }
        return std::nullopt;
    }

    // The line of the first quote left open at the end of the text.
    [[nodiscard]] std::optional<std::size_t> UnclosedQuoteLine() const { return unclosedQuote_; }

    // Whether the scan stopped at kMaxTableCells.
    [[nodiscard]] bool TooManyCells() const { return cells_ > kMaxTableCells; }

private:
    // Steps over one line end (CR LF counts once) and counts it.
    void TakeLineEnd()
    {
        if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') {
            ++at_;
        }
        ++at_;
        ++line_;
    }

    bool SkipLineIfEmptyOrComment()
    {
        std::size_t first = at_;
        while (first < text_.size() && (text_[first] == ' ' || text_[first] == '\t')) {
            ++first;
        }
        const bool empty = IsLineEnd(text_[at_]);
        const bool comment = first < text_.size() && text_[first] == '#';
        if (!empty && !comment) {
            return false;
        }
        while (at_ < text_.size() && !IsLineEnd(text_[at_])) {
            ++at_;
        }
        if (at_ < text_.size()) {
            TakeLineEnd();
        }
        return true;
    }

    // Reads one field and what follows it: `more` stays true after a delimiter, and turns
    // false at a line end (which it takes) or at the end of the text.
    std::string ReadField(bool& more)
    {
        std::size_t start = at_;
        while (start < text_.size() && IsBlank(text_[start], delimiter_)) {
            ++start;
        }
        std::string field;
        if (start < text_.size() && text_[start] == '"') {
            at_ = start + 1;
            field = ReadQuoted(line_);
        }
        const std::size_t restStart = at_;
        while (at_ < text_.size() && text_[at_] != delimiter_ && !IsLineEnd(text_[at_])) {
            ++at_;
        }
        // Text after a closing quote is kept as written rather than refused.
        field += Trimmed(text_.substr(restStart, at_ - restStart), delimiter_);
        more = at_ < text_.size() && text_[at_] == delimiter_;
        if (more) {
            ++at_;
        } else if (at_ < text_.size()) {
            TakeLineEnd();
        }
        return field;
    }

    // From just after an opening quote to just after its closing one.
    std::string ReadQuoted(std::size_t openedOnLine)
    {
        std::string field;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    field += '"';
                    at_ += 2;
                    continue;
                }
                ++at_;
                return field;
            }
            if (IsLineEnd(c)) {
                const std::size_t lineEndStart = at_;
                TakeLineEnd();
                field += text_.substr(lineEndStart, at_ - lineEndStart);
                continue;
            }
            field += c;
            ++at_;
        }
        unclosedQuote_ = unclosedQuote_.value_or(openedOnLine);
        return field;
    }

    std::string_view text_;
    std::optional<char> delimiter_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::optional<std::size_t> unclosedQuote_;
    std::size_t cells_ = 0;
};

// How many rows from line `fromLine` on share the most common number of fields above one.
std::size_t RowsOfEqualWidth(std::string_view text, char delimiter, std::size_t fromLine)
{
    std::map<std::size_t, std::size_t> rowsByWidth;
    RecordScanner scanner(text, delimiter);
    while (const auto row = scanner.Next()) {
        if (row->number >= fromLine && row->cells.size() > 1) {
            ++rowsByWidth[row->cells.size()];
        }
    }
    std::size_t most = 0;
    for (const auto& [width, rows] : rowsByWidth) {
        most = std::max(most, rows);
    }
    return most;
}

// Tab and semicolon come first so that they win ties: exports that write decimal commas
// separate their fields with one of them.
std::optional<char> DetectDelimiter(std::string_view text, std::size_t fromLine)
{
    std::optional<char> best;
    std::size_t bestRows = 0;
    for (const char candidate : std::array{'\t', ';', ','}) {
        const std::size_t rows = RowsOfEqualWidth(text, candidate, fromLine);
        if (rows > bestRows) {
            best = candidate;
            bestRows = rows;
        }
    }
    return best;
}

bool ReadsAsNumberWith(std::string_view field, char separator)
{
    return field.find(separator) != std::string_view::npos &&
           ReadNumber(field, separator).status != ReadStatus::Invalid;
}

// Numbers written 0,513, and none written 0.513, from line `fromLine` on.
bool WritesDecimalCommas(const TextTable& table, std::size_t fromLine)
{
    bool comma = false;
    for (const TableRow& row : table.rows) {
        if (row.number < fromLine) {
            continue;
        }
        for (const std::string& cell : row.cells) {
            if (ReadsAsNumberWith(cell, '.')) {
                return false;
            }
            comma = comma || ReadsAsNumberWith(cell, ',');
        }
    }
    return comma;
}

} // namespace

std::string DelimiterName(char delimiter)
{
    switch (delimiter) {
    case ';':
        return "semicolon";
    case '\t':
        return "tab";
    default:
        return "comma";
    }
}

DelimitedText ReadDelimitedText(std::string_view bytes, const DelimitedTextFormat& format,
                                const std::string& fileName)
{
    const DecodedText decoded = DecodeText(bytes, format.encoding, fileName);
    const std::string_view text = decoded.text;
    const std::optional<char> delimiter =
        format.delimiter ? format.delimiter : DetectDelimiter(text, format.fromLine);

    DelimitedText result;
    result.table.guessedEncoding = decoded.guessed;
    result.delimiter = delimiter.value_or(result.delimiter);
    RecordScanner scanner(text, delimiter);
    while (auto row = scanner.Next()) {
        if (result.table.rows.size() == kMaxTableRows) {
            throw FitError(Quoted(fileName) + " holds more than " + std::to_string(kMaxTableRows) +
                           " rows");
        }
        result.table.rows.push_back(std::move(*row));
    }
    if (scanner.TooManyCells()) {
        throw FitError(Quoted(fileName) + " holds more than " + std::to_string(kMaxTableCells) +
                       " cells, counting the empty ones");
    }
    if (const auto line = scanner.UnclosedQuoteLine()) {
        throw FitError(FileAsRead(fileName, decoded.guessed) + ", line " + std::to_string(*line) +
                       ": a quote opens here and is never closed");
    }
    // Where a comma separates fields it cannot also be a decimal mark.
    result.decimalComma = format.decimalComma.value_or(
        delimiter != ',' && WritesDecimalCommas(result.table, format.fromLine));
    return result;
}

} // namespace tavrel
