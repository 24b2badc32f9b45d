// How much of a workbook is read before it is refused. An .xlsx file is a ZIP archive whose
// parts inflate to many times the bytes on disk, so the bounds apply to what is inflated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrel {

// The most bytes any one part (a sheet, the shared strings) may inflate to: a sheet of
// ten thousand rows of a dozen numbers takes a few MiB, so this leaves room for formatting
// and stops a ZIP bomb long before memory runs short.
inline constexpr std::uint64_t kMaxWorkbookPartBytes = std::uint64_t{64} << 20U;
inline constexpr const char* kMaxWorkbookPartText = "64 MiB";

// The most text a sheet's cells may hold, a shared string counted at every cell that uses it:
// a cell of twenty bytes could otherwise copy a string of megabytes a million times.
inline constexpr std::size_t kMaxWorkbookCellTextBytes = std::size_t{64} << 20U;
inline constexpr const char* kMaxWorkbookCellText = "64 MiB";

// With these bounds reading a workbook holds, beside the file itself, at most three times the
// inflated size of its shared strings (one buffer of their text and an offset for each, both
// grown by doubling) and a table of at most kMaxTableCells cells and 64 MiB of their text.

// The last column a sheet can have (XFD), as spreadsheets number them.
inline constexpr std::size_t kMaxWorkbookColumn = 16384;
inline constexpr const char* kMaxWorkbookColumnName = "XFD";

// The last row a sheet can have.
inline constexpr std::size_t kMaxWorkbookRow = 1048576;

} // namespace tavrel
