// The two forms of the summary CSV.
#pragma once

namespace tavrel::cli {

// How the summary CSV writes its fields: comma-separated with a decimal point (the first
// release's), or semicolon-separated with a decimal comma in every number, as spreadsheets
// set to a decimal-comma region read a CSV opened by double-click.
enum class CsvStyle { Comma, Semicolon };

} // namespace tavrel::cli
