// Workbooks the reader refuses, for tables of cases: the bytes, and the one message that
// reading them must end in.
#pragma once

#include "run_error.h"
#include "workbook_sheet.h"

#include <optional>
#include <ostream>
#include <string>

namespace tavrel::testing {

struct RefusalCase {
    const char* name;
    std::string bytes;
    std::string message;
};

inline void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

// The message ReadWorkbookSheet throws for `bytes` read as `fileName`; empty when it reads.
[[nodiscard]] inline std::string RefusalOf(const std::string& bytes,
                                           const std::optional<std::string>& sheet,
                                           const std::string& fileName)
{
    try {
        (void)ReadWorkbookSheet(bytes, sheet, fileName);
    } catch (const FitError& error) {
        return error.what();
    }
    return "";
}

} // namespace tavrel::testing
