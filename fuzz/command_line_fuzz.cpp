// tavrel-fit's options through its parsing function: any list of arguments ends in a fit
// with inputs inside the allowed ranges, in help or version text with exit code 0, or in a
// usage error with exit code 2, and never in an exception.
//
// Input: the arguments, separated by NUL bytes.
#include "command_line.h"
#include "fuzz_check.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tavrel::fuzz::Require;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    while (!rest.empty()) {
        const auto end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }

    const tavrel::cli::ParsedCommandLine parsed = tavrel::cli::ParseCommandLine(arguments);
    if (parsed.runFit) {
        Require(parsed.exitCode == 0 && parsed.err.empty(), "a fit is asked for without error");
        const auto& options = parsed.options;
        Require(options.hours >= 0 && options.hours <= tavrel::kLongestElapsedHours,
                "hours within 0 to 100000");
        const tavrel::SearchRange& range = options.model.range;
        Require(range.low >= tavrel::kSmallestFactor && range.high <= tavrel::kLargestFactor &&
                    range.low < range.high,
                "a search range within 0.0001 to 10, its lower end first");
        Require(options.temperature >= 0 && options.temperature <= 100,
                "temperature within 0 to 100");
        Require(options.solute == tavrel::Solute::NaCl || options.solute == tavrel::Solute::CaCl2,
                "a known solute");
    } else if (parsed.exitCode == 0) {
        Require(!parsed.out.empty() && parsed.err.empty(), "help or version on stdout alone");
    } else {
        Require(parsed.exitCode == 2 && parsed.out.empty() &&
                    parsed.err.starts_with("tavrel-fit: "),
                "a usage error on stderr alone, with exit code 2");
    }
    return 0;
}
