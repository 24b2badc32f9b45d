// Text from files and messages placed into a report's HTML: escaped so that no name can add
// markup, and made valid UTF-8 so that every browser reads the page the same way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrel::cli {

// `text` with & < > " ' as character references, and each byte that is not part of valid
// UTF-8 as U+FFFD. Line breaks stay line breaks: inside an element they are spaces.
[[nodiscard]] std::string HtmlText(std::string_view text);

// A plot's SVG document as an element of a page holding many: without its XML declaration,
// and with each id (and each reference to one) made the page's own by `suffix`.
[[nodiscard]] std::string InlineSvg(std::string_view svg, std::size_t suffix);

} // namespace tavrel::cli
