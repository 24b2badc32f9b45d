#include "factor_scale.h"

#include "number_text.h"

#include <cmath>

namespace tavrel {

double PointBetween(const SearchRange& range, double from, double to, long double fraction)
{
    if (range.Logarithmic()) {
        const long double lower = std::log(static_cast<long double>(from));
        const long double upper = std::log(static_cast<long double>(to));
        return static_cast<double>(std::exp(lower + (upper - lower) * fraction));
    }
    const auto lower = static_cast<long double>(from);
    return static_cast<double>(lower + (static_cast<long double>(to) - lower) * fraction);
}

double WidthOf(const SearchRange& range, double low, double high)
{
    return range.Logarithmic() ? high / low - 1 : high - low;
}

std::string FactorText(const SearchRange& range, double factor, char decimalSeparator)
{
    return range.Logarithmic() ? FormatSignificant(factor, 3, decimalSeparator)
                               : FormatNumber(factor, Mask::ThreeDecimals, decimalSeparator);
}

} // namespace tavrel
