/*
 * Builds the facts a report gives of its run as ready text. FactsOfThisRun joins the others: the
 * date goes from DocumentDateOfThisRun through UtcDateText, and the command line is quoted afresh
 * from the arguments.
 */
#include "report_facts.h"

#include "program_name.h"
#include "system_name.h"
#include "version.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace tavrel::cli {

std::string UtcDateText(std::int64_t seconds)
{
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds(seconds)};
    // Rounds down, not towards zero, so the clock part stays within 0 to 24 hours before 1970 too:
    // -1 gives 1969-12-31 23:59:59.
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
        // An empty argument counts as not plain and becomes '', since a shell would otherwise drop
        // it.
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
            // Nothing can be escaped inside single quotes, so a quote closes the string, adds \'
            // and opens it again: it's becomes 'it'\''s'.
            line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        line += '\'';
    }
    return line;
}

ReportFacts FactsOfThisRun(const std::vector<std::string>& arguments)
{
    return {.program = std::string(kProgramName) + " " + kVersion,
            .date = UtcDateText(DocumentDateOfThisRun()),
            .commandLine = CommandLineText(kProgramName, arguments),
            .system = SystemName()};
}

} // namespace tavrel::cli
