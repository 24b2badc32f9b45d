// How much of a workbook is read before it is refused. An .xlsx or .ods file is a ZIP archive
// whose parts inflate to many times the bytes on disk, so the bounds apply to what is inflated.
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

// With these bounds reading a workbook holds, beside the file itself, at most
// kWorkbookMemoryFactor times the inflated size of the parts it reads, and the table it
// makes. Of the parts, the shared strings are kept as one buffer of their text and an offset
// for each, both grown by doubling (at most three times their part), and an OpenDocument
// file's table styles (about two and a half times styles.xml at worst); expat holds an
// element's whole start tag in a buffer grown by doubling beside its attributes' values, so a
// part of one vast attribute is held about three and a half times over while it is parsed.
// The table is bounded on its own, since a short reference or repeat count can stand for
// many cells: at most kMaxTableCells cells of 32 bytes in rows grown by doubling, and
// kMaxWorkbookCellTextBytes of their text in strings of their own, at most
// kWorkbookTableMemoryText in all.
inline constexpr std::uint64_t kWorkbookMemoryFactor = 4;
inline constexpr const char* kWorkbookTableMemoryText = "200 MiB";

// The last column a sheet can have (XFD), as spreadsheets number them.
inline constexpr std::size_t kMaxWorkbookColumn = 16384;
inline constexpr const char* kMaxWorkbookColumnName = "XFD";

// The last row a sheet can have.
inline constexpr std::size_t kMaxWorkbookRow = 1048576;

} // namespace tavrel
