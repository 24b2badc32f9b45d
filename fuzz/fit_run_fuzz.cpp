// A whole fit run on a small fuzzed measured file with fuzzed inputs, in a private
// directory. A run must end either with a result text whose factor lies in the search
// bracket and a fitted file of finite three-decimal values, or with one of the system's
// messages; a message raised before the result leaves no file behind.
//
// Input: the decimal separator, the elapsed time, the temperature, the solute, the
// direction flag of each evaluation (one bit each), then the measured file's bytes.
#include "disk_files.h"
#include "file_bytes.h"
#include "fit_inputs.h"
#include "fit_run.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "profile_files.h"
#include "run_error.h"
#include "scratch_dir.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <regex>
#include <string>

namespace {

using tavrel::fuzz::FuzzInput;
using tavrel::fuzz::Require;
using tavrel::testing::ReadBytes;

constexpr const char* kMeasuredName = "measured.txt";

// Raw doubles are nearly all far outside the allowed ranges, so most inputs choose the
// value's form first: a fraction of the range, a value at or beyond one of its edges, or
// the raw bits.
double ValueIn(FuzzInput& input, double high)
{
    const auto form = input.Take<std::uint8_t>();
    switch (form % 4) {
    case 0:
        return input.Take<std::uint16_t>() / 65535.0 * high;
    case 1:
        return input.Take<double>();
    case 2: {
        static constexpr std::array<double, 9> kEdges = {0.0,
                                                         -0.0,
                                                         1.0,
                                                         -1e-300,
                                                         5e-324,
                                                         std::numeric_limits<double>::infinity(),
                                                         -std::numeric_limits<double>::infinity(),
                                                         std::numeric_limits<double>::quiet_NaN(),
                                                         std::numeric_limits<double>::max()};
        return kEdges[input.Take<std::uint8_t>() % kEdges.size()];
    }
    default:
        // Just inside and just outside the top of the range.
        return std::nextafter(high, (form & 4) != 0 ? 2 * high : 0.0);
    }
}

// No solute, as a box with no entry selected hands out, a known one, or any other value of
// the enum's type, as a cast from a stray number gives.
std::optional<tavrel::Solute> SoluteFrom(FuzzInput& input)
{
    const auto form = input.Take<std::uint8_t>();
    if ((form & 1) != 0) {
        return static_cast<tavrel::Solute>(input.Take<std::int32_t>());
    }
    const int value = (form >> 1) % 4 - 1; // -1 to 2
    if (value < 0) {
        return std::nullopt;
    }
    return static_cast<tavrel::Solute>(value);
}

// A bad line is quoted as read; a NUL byte in it ends the message as text shows it.
bool IsSystemMessage(const std::string& message, bool fileHoldsNul)
{
    if (fileHoldsNul && message.starts_with('"')) {
        return true;
    }
    static const std::regex known(
        "Unable to open file \"measured\\.txt\"|\"[^]*\" is an invalid float|"
        "Floating point overflow|Invalid floating point operation|Division by zero|"
        "\"measured\\.txt\" holds more than 49 values: a run takes at most 49|"
        "No solute selected: choose NaCl or CaCl2|"
        "The elapsed time must lie between 0 and 100000 hours|"
        "The temperature must lie between 0 and 100 °C");
    return std::regex_match(message, known);
}

bool OnlyTheMeasuredFileIsLeft(const std::filesystem::path& directory)
{
    return std::ranges::all_of(
        std::filesystem::directory_iterator(directory),
        [](const auto& entry) { return entry.path().filename() == kMeasuredName; });
}

// One "position, value" line per cell, CR LF each: the cell centres 0.25, 0.75, ... with
// two decimals, and values with three decimals that stay within the initial step's 0 to 1
// (every step of the sweep mixes neighbouring cells with positive weights).
void CheckFittedFile(const std::string& text, int cells, char separator)
{
    const std::string point = separator == '.' ? "\\." : std::string(1, separator);
    const std::regex line("([0-9]+)" + point + "([0-9]{2}), ([0-9])" + point + "([0-9]{3})\r\n");
    std::size_t at = 0;
    for (int cell = 1; cell <= cells; ++cell) {
        const std::size_t end = text.find("\r\n", at);
        Require(end != std::string::npos, "one line per model cell");
        const std::string current = text.substr(at, end + 2 - at);
        std::smatch parts;
        Require(std::regex_match(current, parts, line),
                "a line is a position with two decimals and a value with three");
        std::array<char, 32> centre{};
        std::snprintf(centre.data(), centre.size(), "%d%c%02d", (2 * cell - 1) / 4, separator,
                      (2 * cell - 1) % 4 * 25);
        Require(parts[1].str() + separator + parts[2].str() == centre.data(),
                "the position is the cell centre");
        const int thousandths = std::stoi(parts[3].str() + parts[4].str());
        Require(thousandths <= 1000, "a fitted value lies between 0 and 1");
        at = end + 2;
    }
    Require(at == text.size(), "the fitted file holds nothing but its lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The run writes its fitted file into the current directory: a private one.
    static const tavrel::testing::ScratchDir scratch;

    FuzzInput input(data, size);
    const tavrel::NumberFormat format{.decimalSeparator =
                                          (input.Take<std::uint8_t>() & 1) != 0 ? ',' : '.'};
    const double hours = ValueIn(input, tavrel::kMaxElapsedHours);
    const double celsius = ValueIn(input, tavrel::kMaxTemperature);
    const std::optional<tavrel::Solute> solute = SoluteFrom(input);
    const auto directions = input.Take<std::uint32_t>();
    // The measured file: a run takes at most 49 lines, so a few hundred bytes cover it.
    const std::string_view fileBytes = input.Rest().substr(0, 512);

    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    std::ofstream(kMeasuredName, std::ios::binary)
        .write(fileBytes.data(), static_cast<std::streamsize>(fileBytes.size()));

    int evaluations = 0;
    // The direction may change between evaluations, as a check box can during a run.
    tavrel::FitSources sources =
        tavrel::SourcesOf({.file = kMeasuredName, .hours = hours, .temperature = celsius},
                          tavrel::testing::DiskFiles());
    sources.solute = [solute] { return solute; };
    sources.descending = [directions, &evaluations] {
        return ((directions >> (evaluations % 32)) & 1U) != 0;
    };
    int results = 0;
    try {
        std::string result;
        tavrel::AtomicReplace replace;
        const tavrel::TFitRun run =
            tavrel::RunFit(sources, format,
                           {.showResult =
                                [&](const std::string& text) {
                                    result = text;
                                    ++results;
                                },
                            .plotHook = [&evaluations](const tavrel::TFitRun&) { ++evaluations; },
                            .files = replace})
                .run;
        Require(results == 1, "a run shows its result once");
        Require(evaluations == 17, "a run evaluates F 17 times");
        const double factor = tavrel::ReportedFactor(run);
        Require(factor >= 0.1 && factor <= 1.1, "the factor lies in the search bracket");
        Require(result == tavrel::ResultText(factor, format.decimalSeparator),
                "the result text shows the factor");
        CheckFittedFile(ReadBytes(tavrel::FittedProfileName(kMeasuredName)), run.N,
                        format.decimalSeparator);
    } catch (const tavrel::FitError& error) {
        Require(IsSystemMessage(error.what(), fileBytes.find('\0') != std::string_view::npos),
                "a run ends with one of the system's messages", error.what());
        // Every message a run can meet comes before its result: the private directory
        // always takes the fitted file.
        Require(results == 0, "no message after the result");
        Require(OnlyTheMeasuredFileIsLeft(scratch.Path()), "a failed run writes nothing");
    }
    return 0;
}
