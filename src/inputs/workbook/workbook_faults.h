// The messages of a workbook that cannot be read: each begins with the file's name, so the
// user knows which file to open and save again.
#pragma once

#include "run_error.h"
#include "text_table.h"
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

// A formula cell saved without its result, as a script's writer may leave it for the
// spreadsheet program to calculate: taking it as empty would drop its row and move every
// slice after it. `cell` names it as the sheet does ("B7").
[[nodiscard]] inline FitError
FormulaWithoutResult(const std::string& fileName, const std::string& sheet, const std::string& cell)
{
    return FitError(Quoted(fileName) + ", sheet " + Quoted(sheet) + ", cell " + cell +
                    ": a formula with no stored result: open the file in a spreadsheet program "
                    "and save it, so that the results are stored");
}

// A sheet with more rows holding values than a table takes.
[[nodiscard]] inline FitError TooManySheetRows(const std::string& fileName,
                                               const std::string& sheet)
{
    return FitError(Quoted(fileName) + " holds more than " + std::to_string(kMaxTableRows) +
                    " rows in sheet " + Quoted(sheet) + ": a table takes at most " +
                    std::to_string(kMaxTableRows));
}

// A sheet with more cells than a table takes, the empty ones before a value counted.
[[nodiscard]] inline FitError TooManySheetCells(const std::string& fileName,
                                                const std::string& sheet)
{
    return FitError(Quoted(fileName) + " holds more than " + std::to_string(kMaxTableCells) +
                    " cells in sheet " + Quoted(sheet) +
                    ", counting the empty ones between values");
}

// A sheet whose cells hold more than kMaxWorkbookCellTextBytes of text.
[[nodiscard]] inline FitError TooMuchSheetText(const std::string& fileName,
                                               const std::string& sheet)
{
    return FitError(Quoted(fileName) + " holds more than " + kMaxWorkbookCellText +
                    " of text in sheet " + Quoted(sheet) + ": a sheet's cells may hold at most " +
                    kMaxWorkbookCellText + ", a shared string counted at every cell that uses it");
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
