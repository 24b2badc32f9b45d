// Windows speaks UTF-16 in its wide API; the program keeps every text, file names included,
// in UTF-8. These two conversions are the only crossing between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel {

// UTF-16 for the wide API; nothing when `text` is not valid UTF-8 or holds a NUL, since
// such a name cannot name a file and must not silently name another one.
[[nodiscard]] std::optional<std::wstring> WideFromUtf8(std::string_view text);

// UTF-8 from the wide API; unpaired surrogates become U+FFFD.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);

} // namespace tavrel
