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

// A workbook whose reading ran out of memory: within the limits above that takes a machine
// short of memory, or a process limited far below what the file needs.
[[nodiscard]] inline FitError WorkbookTooLargeForMemory(const std::string& fileName)
{
    return FitError(Quoted(fileName) +
                    " is too large a workbook to read in the memory available: close other "
                    "programs, or save the sheet on its own and read that");
}

} // namespace tavrel
