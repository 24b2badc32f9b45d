/*
 * Turns fit results into the words and numbers of the batch outputs. Small formatters make single
 * values, and the line builders join them with fixed wording. Some functions take a decimal
 * separator; the others write '.', which WithDecimalSeparator can replace later in finished text.
 * Nothing is kept between calls, and a result that is absent gives either a sentence saying so or
 * no text at all.
 */
#include "report_text.h"

#include "factor_scale.h"
#include "number_text.h"

#include <array>
#include <charconv>
#include <vector>

namespace tavrel::cli {

std::string DecimalText(double value, int decimals)
{
    // Only 2 is told apart: any other count gives three places.
    return FormatNumber(value, decimals == 2 ? Mask::TwoDecimals : Mask::ThreeDecimals, '.');
}

std::string SignificantText(double value, int digits)
{
    // Like printf's %g but independent of the locale: trailing zeros are dropped, and very large
    // or small values get an exponent. With four digits 0.93 stays "0.93" and 12345.6 gives
    // "1.235e+04".
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, digits);
    return {buffer.data(), result.ptr};
}

std::string DirectionName(bool descending)
{
    return descending ? "descending" : "ascending";
}

std::string FactorField(double factor, const SearchRange& range)
{
    return FactorText(range, factor, '.');
}

// The slice length enters squared: 0.036 per hour is 1e-9 m²/s for slices of 1 cm and 4e-9 for
// slices of 2 cm.
double SquareMetresPerSecond(double perHour, double sliceLengthCm)
{
    // 1e-4 m² per cm², 3600 s per hour.
    return perHour * (sliceLengthCm * sliceLengthCm) * 1e-4 / 3600;
}

std::string IntervalText(const FactorInterval& interval, const SearchRange& range,
                         char decimalSeparator)
{
    return FactorText(range, interval.low, decimalSeparator) + (interval.lowOpen ? " (open)" : "") +
           " to " + FactorText(range, interval.high, decimalSeparator) +
           (interval.highOpen ? " (open)" : "");
}

std::string WithDecimalSeparator(std::string text, char decimalSeparator)
{
    // The scan skips the first and last characters, which lack a neighbour on one side. With a
    // comma, "above 0.05." becomes "above 0,05.": the closing point stays.
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // A point between two digits is a number's; one ending a sentence or a name is not.
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        if (text[at] == '.' && digit(text[at - 1]) && digit(text[at + 1])) {
            text[at] = decimalSeparator;
        }
    }
    return text;
}

std::string FewestForInterval(const FileReport& report)
{
    // A fit without details counts as one fitted number, hence three; with details holding three
    // parameters the answer is "5", in digits.
    if (!report.details) {
        return "three";
    }
    return std::to_string(report.details->parameters.size() + 2);
}

std::string IntervalLine(const std::optional<FactorInterval>& interval, const SearchRange& range,
                         char decimalSeparator, const std::string& fewest)
{
    if (!interval) {
        return "interval: none for fewer than " + fewest + " values";
    }
    std::string line = "interval: " + FactorText(range, interval->low, decimalSeparator) + " to " +
                       FactorText(range, interval->high, decimalSeparator) + " (95 %)";
    // Tested first, because each of the single tests below would also hold here and tell only half
    // of it.
    if (interval->lowOpen && interval->highOpen) {
        line += ", open at both ends: the data do not determine the factor";
    } else if (interval->lowOpen) {
        line += ", open below: smaller factors fit as well";
    } else if (interval->highOpen) {
        line += ", open above: larger factors fit as well";
    }
    return line;
}

namespace {

// "0.921 to 0.939 (95 %)", with the open ends told.
std::string LevelIntervalText(const FactorInterval& interval)
{
    std::string text = SignificantText(interval.low, 4) + (interval.lowOpen ? " (open)" : "") +
                       " to " + SignificantText(interval.high, 4) +
                       (interval.highOpen ? " (open)" : "") + " (95 %)";
    return text;
}

} // namespace

std::vector<std::string> DetailLines(const FitDetails& details,
                                     const std::optional<ConcentrationLevels>& fittedLevels)
{
    std::vector<std::string> lines;
    const auto level = [&](const char* name, const std::optional<LevelResult>& result) {
        // A level that was not fitted gives no line. `fittedLevels` only decides whether to speak;
        // the numbers come from the result.
        if (!result || !fittedLevels) {
            return;
        }
        lines.push_back(std::string("level ") + name + ": " + SignificantText(result->value, 4) +
                        (result->interval ? ", interval " + LevelIntervalText(*result->interval)
                                          : ", no interval for so few values"));
    };
    level("high", details.high);
    level("low", details.low);
    if (details.chiSquare) {
        lines.push_back("chi-square: " + SignificantText(*details.chiSquare, 4) + " for " +
                        std::to_string(details.degreesOfFreedom) + " degrees of freedom");
    }
    // A standard error of zero drops the parenthesis, not the line.
    if (details.massBalance) {
        const MassBalance& mass = *details.massBalance;
        lines.push_back("salt: the slices hold " + SignificantText(mass.measured, 4) +
                        " on average, the starting levels " + SignificantText(mass.started, 4) +
                        (mass.standardError > 0 ? " (standard error of the difference " +
                                                      SignificantText(mass.standardError, 2) + ")"
                                                : ""));
    }
    return lines;
}

std::string JoinedNotes(const std::vector<std::string>& notes)
{
    std::string joined;
    for (const std::string& note : notes) {
        // The separator depends on the text so far, not on the position, so an empty first note
        // leaves no leading "; ".
        joined += (joined.empty() ? "" : "; ") + note;
    }
    return joined;
}

std::string QualityNote(const FileReport& report, const SearchRange& range)
{
    // Without a factor the result is empty, even when the report has notes.
    if (!report.factor) {
        return {};
    }
    // A copy, so that the interval remarks follow the fit's notes while the report keeps its own
    // list.
    std::vector<std::string> notes = report.notes;
    if (report.quality) {
        if (!report.quality->interval) {
            notes.push_back("no interval for fewer than " + FewestForInterval(report) + " values");
        } else {
            // The bound named is the search range's, not the interval's own end; with both ends
            // open, both notes are added.
            if (report.quality->interval->lowOpen) {
                notes.push_back("interval open below: it reaches " + ShortestText(range.low));
            }
            if (report.quality->interval->highOpen) {
                notes.push_back("interval open above: it reaches " + ShortestText(range.high));
            }
        }
    }
    return JoinedNotes(notes);
}

} // namespace tavrel::cli
