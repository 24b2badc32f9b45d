#include "report_text.h"

#include "number_text.h"

#include <array>
#include <charconv>
#include <vector>

namespace tavrel::cli {

std::string DecimalText(double value, int decimals)
{
    return FormatNumber(value, decimals == 2 ? Mask::TwoDecimals : Mask::ThreeDecimals, '.');
}

std::string SignificantText(double value, int digits)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, digits);
    return {buffer.data(), result.ptr};
}

std::string DirectionName(bool descending)
{
    return descending ? "descending" : "ascending";
}

std::string IntervalText(const FactorInterval& interval)
{
    return DecimalText(interval.low, 3) + (interval.lowOpen ? " (open)" : "") + " to " +
           DecimalText(interval.high, 3) + (interval.highOpen ? " (open)" : "");
}

std::string JoinedNotes(const std::vector<std::string>& notes)
{
    std::string joined;
    for (const std::string& note : notes) {
        joined += (joined.empty() ? "" : "; ") + note;
    }
    return joined;
}

std::string QualityNote(const FileReport& report)
{
    if (!report.factor) {
        return {};
    }
    std::vector<std::string> notes = report.notes;
    if (report.quality) {
        if (!report.quality->interval) {
            notes.emplace_back("no interval for fewer than three values");
        } else {
            if (report.quality->interval->lowOpen) {
                notes.push_back("interval open below: it reaches " + ShortestText(kLowestFactor));
            }
            if (report.quality->interval->highOpen) {
                notes.push_back("interval open above: it reaches " + ShortestText(kHighestFactor));
            }
        }
    }
    return JoinedNotes(notes);
}

} // namespace tavrel::cli
