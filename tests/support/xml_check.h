// Whether a document is well-formed XML, as an XML reader (expat) sees it: the plots must
// open in any SVG viewer, whatever the names they show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrel::testing {

// The parser's complaint with its line, none when the document is well-formed.
[[nodiscard]] std::optional<std::string> XmlError(std::string_view document);

} // namespace tavrel::testing
