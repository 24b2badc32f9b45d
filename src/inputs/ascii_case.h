// Names a user types (a column's header, an encoding) compared as the manual promises: in any
// case of the letters A to Z and nothing more, so that no locale changes what matches.
#pragma once

#include <algorithm>
#include <string_view>

namespace tavrel {

[[nodiscard]] inline bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace tavrel
