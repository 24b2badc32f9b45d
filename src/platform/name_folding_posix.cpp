#include "name_folding.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace tavrel {

std::string FoldedName(std::string_view name)
{
    // Full case folding ("ß" is "ss") on the decomposed form, then composed again: the
    // folding of case-insensitive file systems, which also take canonical equivalents
    // for one name.
    utf8proc_uint8_t* folded = nullptr;
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(name.data()),
        static_cast<utf8proc_ssize_t>(name.size()), &folded,
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD));
    if (length < 0) {
        return std::string(name);
    }
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(folded, &std::free);
    return {reinterpret_cast<const char*>(folded), static_cast<std::size_t>(length)};
}

} // namespace tavrel
