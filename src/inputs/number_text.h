// Number text: how the measured file, the fitted file and the result text read and write
// numbers. The separators come from the user's locale once, at program start, and are
// handed to every function that needs them; nothing here depends on the C locale in force.
#pragma once

#include "user_locale.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// The longest number text a line may hold once its blanks are stripped.
inline constexpr std::size_t kMaxNumberLength = 255;

enum class ReadStatus { Ok, Invalid, Overflow };

struct ReadResult {
    ReadStatus status = ReadStatus::Invalid;
    double value = 0.0;
    // The power of ten of the last digit written: -3 for "0.513" and "5.13e-1", 0 for "1".
    long lastDigitPlace = 0;
};

// Reads one line as a number: everything from the first NUL byte on is ignored, the first
// decimal separator becomes '.', bytes up to 32 are stripped from both ends, and the rest
// must match  [+-]? digits [. digits] [(E|e) [+-]? digits]  (at least one digit before the
// exponent, at most 255 bytes). Values beyond a double, or a written exponent above 9862 in
// magnitude, are Overflow; values below the smallest subnormal read as zero.
[[nodiscard]] ReadResult ReadNumber(std::string_view line, char decimalSeparator);

// The number grammar alone, on text that is already cleaned ('.' as separator).
[[nodiscard]] bool MatchesNumberGrammar(std::string_view text);

// The two masks of the program's number text: "0.000" (three decimals) and "#0.00" (two).
enum class Mask { ThreeDecimals, TwoDecimals };

// Writes `value` (finite) with the mask's decimals and at least one integer digit, rounding
// half away from zero on the exact stored value; a negative value that rounds to zero keeps
// its sign. '.' is replaced by the decimal separator.
[[nodiscard]] std::string FormatNumber(double value, Mask mask, char decimalSeparator);

// The same rounding with any number of decimals (at most 17).
[[nodiscard]] std::string FormatDecimals(double value, int decimals, char decimalSeparator);

// `value` in fixed notation with `digits` significant digits ("0.00213", "2.13", "10.0"),
// rounded as the masks round.
[[nodiscard]] std::string FormatSignificant(double value, int digits, char decimalSeparator);

// The shortest text with '.' that reads back as the same double ("100", "37.5", "100000",
// "0.0001"; with an exponent below 0.0001 and from 1e15: "1e-12"), for messages and records
// meant for programs rather than for the locale.
[[nodiscard]] std::string ShortestText(double value);

} // namespace tavrel
