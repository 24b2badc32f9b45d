// Any bytes as a measured file: the engine must give either the values or exactly one of
// the reading messages, and agree with an independent reading on every line: where the
// lines break, which lines are numbers, and each number's value to the last bit.
//
// Input: one byte choosing the locale's decimal separator ('.', ',' or the byte itself),
// then the file's bytes.
#include "fit_error.h"
#include "fit_run.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "independent_reading.h"
#include "profile_files.h"
#include "same_bits.h"
#include "scratch_dir.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tavrel::fuzz::ExpectedReading;
using tavrel::fuzz::Require;
using tavrel::testing::SameBits;

char DecimalSeparatorFrom(std::uint8_t selector)
{
    switch (selector % 3) {
    case 0:
        return '.';
    case 1:
        return ',';
    default:
        return static_cast<char>(selector);
    }
}

// A message quotes a bad line as read, NUL bytes included; shown as text (the error dialog,
// stderr) it ends at the first NUL, and that is all of it an error can hand on.
std::string Shown(const std::string& message)
{
    return message.substr(0, message.find('\0'));
}

// The reading the independent rules expect for a whole file: all values, or the message
// of the first line that fails.
struct ExpectedFile {
    std::vector<double> values;
    std::string message; // empty when every line reads
};

ExpectedFile ExpectedFileOf(const std::vector<std::string>& lines, char separator)
{
    ExpectedFile expected;
    for (const std::string& line : lines) {
        const ExpectedReading reading = tavrel::fuzz::ExpectedReadingOf(line, separator);
        if (!reading.value) {
            expected.message = reading.message;
            break;
        }
        expected.values.push_back(*reading.value);
    }
    return expected;
}

void CheckLineSplitting(std::string_view bytes, const std::vector<std::string>& lines)
{
    const std::vector<std::string_view> engineLines = tavrel::SplitLines(bytes);
    Require(engineLines.size() == lines.size(), "line count agrees with the line-break rules");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Require(engineLines[i] == lines[i], "each line is stored exactly as read");
    }
}

void CheckValues(std::string_view bytes, const ExpectedFile& expected, char separator)
{
    const std::vector<std::string_view> lines = tavrel::SplitLines(bytes);
    try {
        const std::vector<double> values = tavrel::ParseMeasuredValues(lines, separator);
        Require(expected.message.empty(), "a file the rules refuse is refused");
        Require(values.size() == expected.values.size(), "one value per line");
        for (std::size_t i = 0; i < values.size(); ++i) {
            Require(SameBits(values[i], expected.values[i]), "a value equals strtod's");
        }
    } catch (const tavrel::FitError& error) {
        Require(error.what() == Shown(expected.message),
                "the message is that of the first bad line");
    }
}

// The same bytes through a real file and the run's loading step, which also bounds the
// number of values to the cells a run has.
void CheckLoading(std::string_view bytes, const ExpectedFile& expected, std::size_t lineCount,
                  char separator)
{
    static const tavrel::testing::ScratchDir scratch(tavrel::testing::ScratchDir::Cwd::Stay);
    const std::string file = (scratch.Path() / "measured.txt").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    tavrel::TFitRun run;
    try {
        tavrel::LoadMeasuredProfile(run, file, separator);
        Require(expected.message.empty() && lineCount <= tavrel::kMaxMeasuredValues,
                "only a readable file of at most 49 lines loads");
        Require(run.N == 2 * static_cast<int>(lineCount), "two cells per value");
        for (std::size_t i = 0; i < expected.values.size(); ++i) {
            Require(SameBits(run.CM[i + 1], expected.values[i]), "CM[i] holds line i");
        }
    } catch (const tavrel::FitError& error) {
        const std::string message = error.what();
        if (lineCount > tavrel::kMaxMeasuredValues) {
            Require(message.starts_with('"' + file + "\" holds "), "too many lines are refused");
        } else {
            Require(message == Shown(expected.message), "loading fails with the reading's message");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavrel::fuzz::FuzzInput input(data, size);
    const char separator = DecimalSeparatorFrom(input.Take<std::uint8_t>());
    const std::string_view bytes = input.Rest();

    const std::vector<std::string> lines = tavrel::fuzz::LinesOf(bytes);
    CheckLineSplitting(bytes, lines);
    const ExpectedFile expected = ExpectedFileOf(lines, separator);
    CheckValues(bytes, expected, separator);
    CheckLoading(bytes, expected, lines.size(), separator);
    return 0;
}
