// Every text in the program is UTF-8, file names included. std::filesystem::path built from
// a plain std::string, and path::string(), use the system's narrow encoding, which on
// Windows is the ANSI code page, not UTF-8; going through char8_t says what the bytes are on
// every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavrel {

[[nodiscard]] inline std::filesystem::path PathFromUtf8(std::string_view text)
{
    return {std::u8string(text.begin(), text.end())};
}

[[nodiscard]] inline std::string Utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace tavrel
