// Reads a measured profile from its bytes as they come, piece by piece, keeping of each line
// only what its conversion and its message need. Whatever the file holds (a 100 MB line, ten
// million empty lines, gigabytes of zero bytes) the reader holds a few kilobytes, and it says
// as early as it can that it needs no more bytes.
#pragma once

#include "file_access.h"
#include "finest_digit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// A bad line longer than this is quoted in its message by this many bytes and "...".
inline constexpr std::size_t kQuotedLineLength = 1000;

// The first line that is not a number: its number from 1, its first bytes as read, the
// message it fails with, and whether it is the file's last line.
struct BadLine {
    std::size_t number = 0;
    std::string text;
    std::string message;
    bool last = false;
};

class MeasuredProfileReader {
public:
    // `maxLines`: a file with more lines is refused as soon as its line maxLines + 1 starts.
    MeasuredProfileReader(char decimalSeparator, std::size_t maxLines);

    NeedOfBytes Take(std::string_view piece);

    // The end of the file: the outcome is then known. A file that is refused for its number
    // of lines is refused for that first, whatever its lines hold.
    void Finish();
    [[nodiscard]] bool TooManyLines() const { return tooManyLines_; }
    // The values in file order; for a bad line, the error of the first one (its quote, or
    // the overflow message) is thrown instead.
    [[nodiscard]] const std::vector<double>& Values() const;
    // The unit of the finest last digit among the values (0.001 when the most decimals any
    // value shows is three): how finely the values were rounded. "0" and "1" beside "0.513"
    // are read as three-decimal values printed short. 1 for a file without values.
    [[nodiscard]] double LastDigitUnit() const;
    // After Finish: the first line that failed, if one did.
    [[nodiscard]] std::optional<BadLine> FirstBadLine() const;

private:
    void TakeLineByte(char c);
    void EndLine();
    [[nodiscard]] bool LineSettled() const;
    [[nodiscard]] NeedOfBytes Need() const;

    char decimalSeparator_;
    std::size_t maxLines_;

    std::size_t lines_ = 0; // lines ended so far
    bool lineOpen_ = false; // a line has started and not yet ended
    bool afterCr_ = false;  // the last byte was a CR: an LF now completes its break
    bool tooManyLines_ = false;
    std::vector<double> values_;
    FinestDigit finestDigit_;
    std::optional<std::string> failure_; // the message of the first bad line
    std::optional<BadLine> badLine_;

    // The line being read. Its conversion ignores everything from a NUL on and blanks at
    // both ends, so only the text between the first and the last other byte is kept, and of
    // that no more than a number may be long; its quote keeps the line's first bytes.
    std::string quote_;
    bool quoteCut_ = false;
    std::string text_;
    std::size_t blanksAfterText_ = 0;
    bool textStarted_ = false;
    bool textInvalid_ = false; // blanks inside, or too long for a number
    bool separatorSeen_ = false;
    bool nulSeen_ = false;
};

} // namespace tavrel
