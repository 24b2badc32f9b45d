#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace tavrel {

namespace {

constexpr long kMaxExponentMagnitude = 9862;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct NumberShape {
    std::size_t mantissaEnd = 0;    // where the exponent part starts (or the text ends)
    long decimalExponentOfLead = 0; // power of ten of the first non-zero digit
    bool mantissaIsZero = true;
    long writtenExponent = 0; // saturated above kMaxExponentMagnitude
    long digitsAfterPoint = 0;
};

// Splits a text that matches the grammar into the facts the overflow rules need.
NumberShape ShapeOf(std::string_view text)
{
    NumberShape shape;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        ++i;
    }
    long digitsBeforePoint = 0;
    long position = 0; // digits seen so far in the mantissa
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            digitsBeforePoint = position;
            continue;
        }
        if (shape.mantissaIsZero && text[i] != '0') {
            shape.mantissaIsZero = false;
            shape.decimalExponentOfLead = -position; // fixed up below by the point
        }
        ++position;
    }
    if (text.substr(0, i).find('.') == std::string_view::npos) {
        digitsBeforePoint = position;
    }
    shape.digitsAfterPoint = position - digitsBeforePoint;
    shape.decimalExponentOfLead += digitsBeforePoint - 1;
    shape.mantissaEnd = i;
    if (i < text.size()) {
        ++i; // 'e' or 'E'
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        long magnitude = 0;
        for (; i < text.size(); ++i) {
            magnitude = std::min(magnitude * 10 + (text[i] - '0'), kMaxExponentMagnitude + 1);
        }
        shape.writtenExponent = negative ? -magnitude : magnitude;
    }
    return shape;
}

} // namespace

bool MatchesNumberGrammar(std::string_view text)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t mantissaDigits = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (digits() == 0) {
            return false;
        }
    }
    return i == text.size();
}

ReadResult ReadNumber(std::string_view line, char decimalSeparator)
{
    std::string text(line.substr(0, line.find('\0')));
    if (const auto separator = text.find(decimalSeparator); separator != std::string::npos) {
        text[separator] = '.';
    }
    const auto isControlOrBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isControlOrBlank(text[first])) {
        ++first;
    }
    while (last > first && isControlOrBlank(text[last - 1])) {
        --last;
    }
    const std::string_view cleaned(text.data() + first, last - first);
    if (cleaned.size() > kMaxNumberLength || !MatchesNumberGrammar(cleaned)) {
        return {ReadStatus::Invalid, 0.0};
    }

    const NumberShape shape = ShapeOf(cleaned);
    if (std::abs(shape.writtenExponent) > kMaxExponentMagnitude) {
        return {ReadStatus::Overflow, 0.0};
    }
    // from_chars takes no '+' and reads independently of the C locale.
    const bool negative = cleaned.front() == '-';
    const std::string_view unsigned_text =
        (cleaned.front() == '+' || cleaned.front() == '-') ? cleaned.substr(1) : cleaned;
    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(),
                        magnitude, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Out of range is either too large or below the smallest subnormal: the power of ten
        // of the leading digit tells which.
        if (shape.decimalExponentOfLead + shape.writtenExponent >= 0) {
            return {ReadStatus::Overflow, 0.0};
        }
        magnitude = 0.0;
    } else if (error != std::errc() || end != unsigned_text.data() + unsigned_text.size()) {
        return {ReadStatus::Invalid, 0.0};
    }
    return {ReadStatus::Ok, negative ? -magnitude : magnitude,
            shape.writtenExponent - shape.digitsAfterPoint};
}

std::string FormatNumber(double value, Mask mask, char decimalSeparator)
{
    return FormatDecimals(value, mask == Mask::ThreeDecimals ? 3 : 2, decimalSeparator);
}

std::string FormatSignificant(double value, int digits, char decimalSeparator)
{
    if (value == 0 || !std::isfinite(value)) {
        return FormatDecimals(value, std::max(digits - 1, 0), decimalSeparator);
    }
    // The places that leave `digits` significant ones; one fewer when rounding carries into
    // a new leading digit (0.009996 to three digits is 0.0100, not 0.01000).
    const int lead = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const int decimals = std::max(digits - 1 - lead, 0);
    std::string text = FormatDecimals(value, decimals, '.');
    const auto significant =
        std::count_if(text.begin() + static_cast<std::ptrdiff_t>(text.find_first_of("123456789")),
                      text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (significant > digits && decimals > 0) {
        text = FormatDecimals(value, decimals - 1, '.');
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = decimalSeparator;
    }
    return text;
}

std::string FormatDecimals(double value, int decimals, char decimalSeparator)
{
    // 309 integer digits, a sign, a point and the decimals at the most.
    std::array<char, 320> buffer{};
    const auto write = [&buffer](double number, int precision) {
        const std::to_chars_result written =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                          std::chars_format::fixed, precision);
        return std::string(buffer.data(), written.ptr);
    };

    // to_chars rounds correctly but sends exact ties to even; the masks send them away from
    // zero. A tie at `decimals` places is a value with exactly one more decimal, a 5, which
    // is when value * 2^(decimals+1) is an odd integer. Such a value is written with that
    // extra digit (exactly), which is then dropped and the rest rounded up by hand.
    const double scaled = std::ldexp(value, decimals + 1);
    std::string text;
    if (std::isfinite(scaled) && std::trunc(scaled) == scaled && std::fmod(scaled, 2.0) != 0.0) {
        text = write(std::abs(value), decimals + 1);
        text.pop_back();
        auto digit = text.rbegin();
        for (; digit != text.rend(); ++digit) {
            if (*digit == '.') {
                continue;
            }
            if (*digit != '9') {
                ++*digit;
                break;
            }
            *digit = '0';
        }
        if (digit == text.rend()) {
            text.insert(text.begin(), '1');
        }
        if (value < 0) {
            text.insert(text.begin(), '-');
        }
    } else {
        text = write(value, decimals);
    }
    if (const auto point = text.find('.'); point != std::string::npos) {
        text[point] = decimalSeparator;
    }
    return text;
}

std::string ShortestText(double value)
{
    // Without an exponent from 0.0001 up to the digits a double holds ("100000", "0.0001"),
    // as people write such numbers; with one beyond ("1e-12").
    const double magnitude = std::abs(value);
    const bool plain = value == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    std::array<char, 64> buffer{};
    const auto result = plain ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::fixed)
                              : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

} // namespace tavrel
