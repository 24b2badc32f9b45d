/*
 * Settles the run's date in whole seconds: a value in SOURCE_DATE_EPOCH wins, and the clock is
 * read only when there is none. A malformed value throws instead of falling back to the clock.
 */
#include "source_date.h"

#include "run_error.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tavrel::cli {

std::optional<std::int64_t> SourceDateEpoch(const char* value)
{
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    const std::string_view text(value);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The parse stops at the first character it cannot use, so "12x" gives 12 without an error and
    // only `end` shows the rest. Overflow arrives as an error.
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        throw FitError("SOURCE_DATE_EPOCH is \"" + std::string(text) +
                       "\": give the date as whole seconds since 1970-01-01 00:00 UTC");
    }
    return seconds;
}

std::optional<std::int64_t> SourceDateOfThisRun()
{
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read before any thread starts
    return SourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"));
}

std::int64_t DocumentDateOfThisRun()
{
    if (const std::optional<std::int64_t> epoch = SourceDateOfThisRun()) {
        return *epoch;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace tavrel::cli
