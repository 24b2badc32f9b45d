// A CSV's rows as a spreadsheet reads them, for tests that compare what the summary says.
#pragma once

#include <string>
#include <vector>

namespace tavrel::testing {

// RFC 4180 rows ending in CR LF: fields split at commas outside quotes, "" inside quotes is
// one quote, and a line break inside quotes belongs to its field.
[[nodiscard]] std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

} // namespace tavrel::testing
