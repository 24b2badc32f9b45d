// The date a run's documents carry, the report's and the summary workbook's alike: the one in
// SOURCE_DATE_EPOCH, which makes their bytes follow from the inputs alone, as a reproducible
// build's do (reproducible-builds.org/specs/source-date-epoch), else the clock's.
#pragma once

#include <cstdint>
#include <optional>

namespace tavrel::cli {

// The seconds since 1970 in SOURCE_DATE_EPOCH's `value`; nothing when unset or empty. A
// FitError when it is not a whole number of seconds.
[[nodiscard]] std::optional<std::int64_t> SourceDateEpoch(const char* value);

// SOURCE_DATE_EPOCH as this process's environment holds it, read as SourceDateEpoch does.
[[nodiscard]] std::optional<std::int64_t> SourceDateOfThisRun();

// The seconds since 1970 of this run's documents: SOURCE_DATE_EPOCH's when set, else now.
[[nodiscard]] std::int64_t DocumentDateOfThisRun();

} // namespace tavrel::cli
