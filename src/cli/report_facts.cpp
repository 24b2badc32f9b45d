#include "report_facts.h"

#include "fit_error.h"
#include "program_name.h"
#include "system_name.h"
#include "version.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tavrel::cli {

std::optional<std::int64_t> SourceDateEpoch(const char* value)
{
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    const std::string_view text(value);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        throw FitError("SOURCE_DATE_EPOCH is \"" + std::string(text) +
                       "\": give the date as whole seconds since 1970-01-01 00:00 UTC");
    }
    return seconds;
}

std::string UtcDateText(std::int64_t seconds)
{
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds(seconds)};
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    std::array<char, 64> text{};
    const int length = std::snprintf(
        text.data(), text.size(), "%04d-%02u-%02u %02lld:%02lld:%02lld UTC", int(date.year()),
        unsigned(date.month()), unsigned(date.day()), static_cast<long long>(clock.hours().count()),
        static_cast<long long>(clock.minutes().count()),
        static_cast<long long>(clock.seconds().count()));
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string CommandLineText(std::string_view program, const std::vector<std::string>& arguments)
{
    std::string line(program);
    for (const std::string& argument : arguments) {
        const bool plain =
            !argument.empty() &&
            argument.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                       "0123456789-_./=,:+@%") == std::string::npos;
        line += ' ';
        if (plain) {
            line += argument;
            continue;
        }
        line += '\'';
        for (const char c : argument) {
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += '\'';
    }
    return line;
}

ReportFacts FactsOfThisRun(const std::vector<std::string>& arguments)
{
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before any thread starts
    const std::optional<std::int64_t> epoch = SourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"));
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    return {.program = std::string(kProgramName) + " " + kVersion,
            .date = UtcDateText(epoch.value_or(now)),
            .commandLine = CommandLineText(kProgramName, arguments),
            .system = SystemName()};
}

} // namespace tavrel::cli
