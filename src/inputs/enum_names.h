// Enumerations named on the command line and in files: each lists its names in the order of
// its enumerators, and a name is looked up by its place.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavrel {

// The enumerator whose name in `names` (listed in the order of the enum) is `name`.
template <typename Enum, std::size_t Count>
[[nodiscard]] constexpr std::optional<Enum>
EnumeratorNamed(const std::array<std::string_view, Count>& names, std::string_view name)
{
    for (std::size_t i = 0; i < Count; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

} // namespace tavrel
