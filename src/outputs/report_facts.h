// What a report says of the run that made it, so that a reader can tell how its numbers were
// made and make them again: the program, the date, the command line and the system.
#pragma once

#include "source_date.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::cli {

struct ReportFacts {
    std::string program;     // "tavrel-fit 1.4"
    std::string date;        // "2026-12-16 10:04:31 UTC"
    std::string commandLine; // as given, each argument quoted where a shell would need it
    std::string system;
};

// "2026-12-16 10:04:31 UTC", from seconds since 1970 (proleptic Gregorian calendar, UTC).
[[nodiscard]] std::string UtcDateText(std::int64_t seconds);

// The program and its arguments as a POSIX shell reads them back: an argument holding
// anything but letters, digits and -_./=,:+@% is put in single quotes.
[[nodiscard]] std::string CommandLineText(std::string_view program,
                                          const std::vector<std::string>& arguments);

// The facts of this run: the date from SOURCE_DATE_EPOCH when set, else the clock now.
[[nodiscard]] ReportFacts FactsOfThisRun(const std::vector<std::string>& arguments);

} // namespace tavrel::cli
