// A plain measured file that fails the way a spreadsheet's table would (a header line, a
// byte-order mark, a decimal comma, several columns, a comment or a blank last line) keeps
// its message and gains a hint: the file's line and the table option that reads it. UTF-16
// text gains the option that reads it as a table.
#pragma once

#include "measured_reader.h"
#include "run_error.h"

#include <string>

namespace tavrel {

// The failure of a plain file that looks like a table; what() is the plain reader's message,
// unchanged, so that a front end without tables shows exactly what it always did.
class TableLikeFile : public FitError {
public:
    TableLikeFile(const std::string& message, std::string hint)
        : FitError(message), hint_(std::move(hint))
    {
    }
    [[nodiscard]] const std::string& Hint() const { return hint_; }

private:
    std::string hint_;
};

// "\"a.csv\", line 1 is a header line: read the file as a table with --table"; empty when
// the bad line does not look like part of a table.
[[nodiscard]] std::string TableHint(const std::string& fileName, const BadLine& line,
                                    char decimalSeparator);

} // namespace tavrel
