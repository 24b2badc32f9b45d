// How a search range measures the distance between two factors: on the default range
// linearly, on a wide one (dense materials beside open ones) by their ratio. The search,
// the interval's bisection, the range-end test and the result text all measure alike.
#pragma once

#include "fit_state.h"

#include <string>

namespace tavrel {

// The factor `fraction` of the way from `from` to `to`: in extended precision on a linear
// scale (the probes the search reports depend on its rounding), between the logarithms on a
// logarithmic one.
[[nodiscard]] double PointBetween(const SearchRange& range, double from, double to,
                                  long double fraction);

// The width of [low, high] as the search and the bisection stop on it: high - low, or
// high / low - 1.
[[nodiscard]] double WidthOf(const SearchRange& range, double low, double high);

// A factor as the result text shows it: three decimals ("0.500") on a linear scale, three
// significant digits ("0.00213") on a logarithmic one.
[[nodiscard]] std::string FactorText(const SearchRange& range, double factor,
                                     char decimalSeparator);

} // namespace tavrel
