// The number format of the user's locale: the separators the user reads and writes numbers
// with, read once at program start and handed to whatever formats or parses numbers.
#pragma once

namespace tavrel {

struct NumberFormat {
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
};

// Reads the user's locale: the environment's (LC_ALL, LANG) on POSIX, restoring the C
// library's locale in force; the user's Region settings on Windows. A separator the locale
// does not give, or gives as more than one byte, falls back to the default of NumberFormat.
[[nodiscard]] NumberFormat NumberFormatFromUserLocale();

} // namespace tavrel
