// The words and numbers the batch outputs (summary, JSON, plot, result lines) share.
// Numbers here always use '.', whatever the locale: these outputs are read by programs.
#pragma once

#include "file_report.h"

#include <string>

namespace tavrel::cli {

// `decimals` places, rounded half away from zero like the result text.
[[nodiscard]] std::string DecimalText(double value, int decimals);

// At most `digits` significant digits, shortest form ("0.054", "1.25e-05").
[[nodiscard]] std::string SignificantText(double value, int digits);

[[nodiscard]] std::string DirectionName(bool descending);

// Empty when the factor is clear of both ends of the search range.
[[nodiscard]] std::string RangeEndNote(RangeEnd end);

// "0.480 to 0.521"; an end that reaches the search range is marked "(open)".
[[nodiscard]] std::string IntervalText(const FactorInterval& interval);

// Everything a reader should know beside the numbers, joined by "; ": the range-end note,
// open interval ends, and a missing interval.
[[nodiscard]] std::string QualityNote(const FileReport& report);

} // namespace tavrel::cli
