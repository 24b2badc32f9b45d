// Any bytes as a measured file: the engine must give either the values or exactly one of
// the reading messages, and agree with an independent reading on every line: where the
// lines break, which lines are numbers, and each number's value to the last bit, whatever
// pieces the bytes come in.
//
// Input: one byte choosing the locale's decimal separator ('.', ',' or the byte itself),
// then the file's bytes.
#include "disk_files.h"
#include "fit_run.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "independent_reading.h"
#include "measured_reader.h"
#include "run_error.h"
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

// The reader's outcome when the bytes come in pieces of `pieceSize`: the values, or the
// refusal's message ("too many" for a file with too many lines).
std::pair<std::vector<double>, std::string> ReadInPieces(std::string_view bytes,
                                                         std::size_t pieceSize, char separator)
{
    tavrel::MeasuredProfileReader reader(separator, tavrel::kMaxMeasuredValues);
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        if (reader.Take(bytes.substr(at, pieceSize)) == tavrel::NeedOfBytes::None) {
            break;
        }
    }
    reader.Finish();
    if (reader.TooManyLines()) {
        return {{}, "too many"};
    }
    try {
        return {reader.Values(), {}};
    } catch (const tavrel::FitError& error) {
        return {{}, error.what()};
    }
}

void CheckValues(std::string_view bytes, const ExpectedFile& expected, std::size_t lineCount,
                 std::size_t pieceSize, char separator)
{
    const auto [values, message] = ReadInPieces(bytes, pieceSize, separator);
    if (lineCount > tavrel::kMaxMeasuredValues) {
        Require(message == "too many", "a file of more than 49 lines is refused for that");
        return;
    }
    Require(message == Shown(expected.message), "the message is that of the first bad line");
    if (message.empty()) {
        Require(values.size() == expected.values.size(), "one value per line");
        for (std::size_t i = 0; i < values.size(); ++i) {
            Require(SameBits(values[i], expected.values[i]), "a value equals strtod's");
        }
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
        tavrel::LoadMeasuredProfile(run, tavrel::testing::DiskFiles(), file, separator);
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
    const ExpectedFile expected = ExpectedFileOf(lines, separator);
    // Whole, byte by byte, and in pieces that end at every kind of place in between.
    for (const std::size_t pieceSize : {bytes.size() + 1, std::size_t{1}, std::size_t{7}}) {
        CheckValues(bytes, expected, lines.size(), pieceSize, separator);
    }
    CheckLoading(bytes, expected, lines.size(), separator);
    return 0;
}
