// What the fuzz targets share: a failed property aborts with a note on stderr, so that
// libFuzzer keeps the input as a crash and the corpus replay in CTest fails on it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tavrel::fuzz {

// `detail` (a message, a value) is printed with the property to make a find readable.
inline void Require(bool holds, std::string_view property, std::string_view detail = {})
{
    if (!holds) {
        std::fprintf(stderr, "property violated: %.*s\n", static_cast<int>(property.size()),
                     property.data());
        if (!detail.empty()) {
            std::fprintf(stderr, "  detail: %.*s\n", static_cast<int>(detail.size()),
                         detail.data());
        }
        std::abort();
    }
}

} // namespace tavrel::fuzz
