// How much room a line of the plot's text takes, estimated from its size and length (the
// picture carries no fonts, so its renderer's sans-serif face is not known), and long lines
// broken to a width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrel::cli {

// Characters (not bytes) of UTF-8 text.
[[nodiscard]] std::size_t CharacterCount(std::string_view text);

// An upper estimate of the advance of `text` at `size`: sans-serif faces average well under
// 0.6 em a character, bold ones under 0.68 em.
[[nodiscard]] double EstimatedWidth(std::string_view text, double size, bool bold);

// `text` broken into lines no wider than `width` by that estimate: after spaces where it
// can, within a word too long for a line of its own otherwise. Put together again, the lines
// are `text`; there is always one.
[[nodiscard]] std::vector<std::string> WrappedLines(std::string_view text, double size, bool bold,
                                                    double width);

} // namespace tavrel::cli
