// The messages of a workbook that cannot be read: each begins with the file's name, so the
// user knows which file to open and save again.
#pragma once

#include "run_error.h"
#include "workbook_limits.h"

#include <string>

namespace tavrel {

// A workbook whose archive or XML is damaged; `detail` says where.
[[nodiscard]] inline FitError CorruptWorkbook(const std::string& fileName,
                                              const std::string& detail)
{
    return FitError(Quoted(fileName) + " is a corrupt workbook: " + detail);
}

// A part that inflates beyond kMaxWorkbookPartBytes.
[[nodiscard]] inline FitError PartTooLarge(const std::string& fileName, const std::string& partName)
{
    return FitError(Quoted(fileName) + " holds a part larger than " + kMaxWorkbookPartText + " (" +
                    partName + "): a workbook's part may hold at most " + kMaxWorkbookPartText);
}

} // namespace tavrel
