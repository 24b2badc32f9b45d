// How finely a column of values was rounded: the unit of the finest last digit any of them
// shows. A value printed short ("0" or "1" beside "0.513") shows a coarser digit than the
// others, so only the finest one counts.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavrel {

class FinestDigit {
public:
    // `lastDigitPlace` as ReadNumber gives it: -3 for "0.513".
    void Take(long lastDigitPlace)
    {
        finestPlace_ = std::min(finestPlace_.value_or(lastDigitPlace), lastDigitPlace);
    }

    // 0.001 when the finest place is -3; 1 when no value was taken.
    [[nodiscard]] double Unit() const
    {
        // Places beyond a double's range of exponents are clamped: only the spread they stand
        // for matters, and it is negligible (or overwhelming) long before.
        constexpr long kFinest = -300;
        constexpr long kCoarsest = 300;
        return std::pow(
            10.0, static_cast<double>(std::clamp(finestPlace_.value_or(0), kFinest, kCoarsest)));
    }

private:
    std::optional<long> finestPlace_;
};

} // namespace tavrel
