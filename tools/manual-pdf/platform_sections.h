// One manual for every system: the parts that hold on one system only are marked in the
// Markdown with HTML comments, which Markdown viewers hide, so the source reads whole while
// each system's PDF holds only its own parts.
//
//   <!-- windows -->         a line of its own: the lines up to <!-- end --> are Windows'
//   text <!-- linux -->      at a line's end: that line is Linux' (table rows too)
#pragma once

#include <string>
#include <string_view>

namespace tavrel::manual {

// The systems a manual is made for, as they are spelled in the markers.
inline constexpr std::string_view kPlatforms[] = {"linux", "windows"};

// The manual for `platform`: the lines of other systems left out, the markers removed.
// Throws std::invalid_argument for an unknown platform, a marker naming no known system,
// a block inside a block, an <!-- end --> with no block open and a block left open.
[[nodiscard]] std::string ManualForPlatform(std::string_view markdown, std::string_view platform);

} // namespace tavrel::manual
