// The summary as an Excel workbook: one sheet, a header row of the CSV's field names with
// their units, frozen, and one row per measured file, numbers as number cells and text as
// text cells.
#pragma once

#include "summary_records.h"
#include "summary_writer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavrel::cli {

// The header cell of a field: its name with the unit its values are in, where it has one
// ("temperature (°C)", "effective_coefficient (m²/s)"), else the name alone.
[[nodiscard]] std::string WorkbookHeading(std::string_view fieldName);

// Throws as OpenSummary does. `created`, in seconds since 1970, is the date the workbook's
// properties give for its creation and last change; none: the time it is written.
[[nodiscard]] std::unique_ptr<RunReport>
OpenSummaryWorkbook(const std::string& fileName, RecordExtras extras,
                    std::optional<std::int64_t> created = std::nullopt);

} // namespace tavrel::cli
