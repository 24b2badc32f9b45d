// The words and numbers the batch outputs (summary, JSON, plot, result lines) share.
// Numbers here use '.', whatever the locale, for the outputs programs read; only the result lines
// a person reads take the result text's separator where a function is given one.
#pragma once

#include "file_report.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

// `decimals` places, rounded half away from zero like the result text.
[[nodiscard]] std::string DecimalText(double value, int decimals);

// At most `digits` significant digits, shortest form ("0.054", "1.25e-05").
[[nodiscard]] std::string SignificantText(double value, int digits);

[[nodiscard]] std::string DirectionName(bool descending);

// A coefficient in squared slices per hour in m²/s, for slices of `sliceLengthCm` cm.
[[nodiscard]] double SquareMetresPerSecond(double perHour, double sliceLengthCm);

// The notes joined by "; ", as one parenthesis or one field holds them.
[[nodiscard]] std::string JoinedNotes(const std::vector<std::string>& notes);

// A factor as the result text shows it, with '.': "0.480", or "0.00213" on a wide range.
[[nodiscard]] std::string FactorField(double factor, const SearchRange& range);

// "0.480 to 0.521"; an end that reaches the search range is marked "(open)". A batch's
// result lines give `decimalSeparator` as in their result text.
[[nodiscard]] std::string IntervalText(const FactorInterval& interval, const SearchRange& range,
                                       char decimalSeparator = '.');

// `text` with the decimal point of each number in it ("above 0.05") as `decimalSeparator`: the
// notes, written with '.', as a line whose result uses the locale's separator shows them.
[[nodiscard]] std::string WithDecimalSeparator(std::string text, char decimalSeparator);

// The interval as a single fit tells it on the error output, after the result:
// "interval: 0.452 to 0.550 (95 %)", then which end is open, if any; `decimalSeparator` as in
// the result text.
[[nodiscard]] std::string IntervalLine(const std::optional<FactorInterval>& interval,
                                       const SearchRange& range, char decimalSeparator,
                                       const std::string& fewest = "three");

// How many values a report's fit needs for an interval, in words for the plain fit ("three"):
// two more than the numbers it fits.
[[nodiscard]] std::string FewestForInterval(const FileReport& report);

// What a single fit with levels or weights tells on the error output after its interval line:
// "level high: 0.930, interval 0.921 to 0.939 (95 %)" for each fitted level, the chi-square
// of stated uncertainties, and the salt balance.
[[nodiscard]] std::vector<std::string>
DetailLines(const FitDetails& details, const std::optional<ConcentrationLevels>& fittedLevels);

// Everything a reader should know beside the numbers, joined by "; ": the fit's notes (the
// range-end note last among them), open interval ends, and a missing interval.
[[nodiscard]] std::string QualityNote(const FileReport& report, const SearchRange& range);

} // namespace tavrel::cli
