// A table as a lab keeps its measurements: rows of cells, read from delimited text or from a
// workbook's sheet, before any cell is taken as a number. Each row keeps the number its user
// sees for it (the line of a text file, the row of a sheet), so that every message can point
// at the place to look.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavrel {

struct TableRow {
    std::size_t number = 0;         // 1-based line of a text file, or row of a sheet
    std::vector<std::string> cells; // as written: a number cell holds its digits ("0.513")
};

struct TextTable {
    std::vector<TableRow> rows; // in file order; comment and wholly empty rows left out
    std::string sheet;          // the sheet a workbook's table came from; empty for text
    // The encoding a text's bytes were guessed to be in where the guess may be wrong
    // ("Windows-1252"), for its messages to name; empty otherwise.
    std::string guessedEncoding;
};

// The most rows a table may hold, and the most bytes a table's file may hold: a slice
// profile has tens of rows, and a plan a few hundred specimens, so the limits stop a wrong
// file early while leaving room far beyond any real series.
inline constexpr std::size_t kMaxTableRows = 10000;
inline constexpr std::size_t kMaxTableFileBytes = std::size_t{16} << 20;

// The most cells a table may hold, counting the empty ones between its values: a value in a
// far column of every row, or a file of nothing but delimiters, would otherwise fill memory
// with empty cells.
inline constexpr std::size_t kMaxTableCells = std::size_t{1} << 20;

} // namespace tavrel
