// Any bytes as a lab's delimited table, read and then taken as a profile: each step gives
// its result or exactly one FitError naming the file; the rows and fields of the decoded text
// agree with an independent split, cell for cell and row number for row number; a profile
// keeps only rows the table holds, in order, with slices that begin at or below depth 0 and
// follow one another without overlapping.
//
// Input: one selector byte (bits 0-1 the delimiter: found or ',' ';' tab; bits 2-3 the
// decimal comma: found, no or yes; bits 4-6 the columns asked for), then the text's bytes.
#include "delimited_text.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "independent_table_split.h"
#include "run_error.h"
#include "table_profile.h"
#include "text_decoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace {

using tavrel::fuzz::Require;

const std::string kFileName = "table.csv";

tavrel::DelimitedTextFormat FormatFrom(std::uint8_t selector)
{
    static constexpr std::array<std::optional<char>, 4> kDelimiters = {std::nullopt, ',', ';',
                                                                       '\t'};
    static constexpr std::array<std::optional<bool>, 4> kDecimalCommas = {std::nullopt, false, true,
                                                                          std::nullopt};
    tavrel::DelimitedTextFormat format;
    format.delimiter = kDelimiters[selector & 3U];
    format.decimalComma = kDecimalCommas[(selector >> 2U) & 3U];
    return format;
}

// The shapes of request a lab uses: the value column found or named by header or position,
// slices by both faces, by midpoint and thickness, by thickness alone, rows left out.
tavrel::TableRequest RequestFrom(std::uint8_t selector, bool decimalComma)
{
    tavrel::TableRequest request;
    request.decimalComma = decimalComma;
    tavrel::TableColumns& columns = request.columns;
    switch ((selector >> 4U) % 6) {
    case 0:
        break;
    case 1:
        columns.value = "3";
        columns.from = "1";
        columns.to = "2";
        break;
    case 2:
        columns.value = "value";
        columns.depth = "depth";
        columns.thickness = "thickness";
        request.depthUnit = tavrel::DepthUnit::Micrometre;
        break;
    case 3:
        columns.value = "2";
        columns.thickness = "1";
        request.header = false;
        break;
    case 4:
        columns.exclude = "2";
        request.excludeRows = {3};
        request.header = true;
        break;
    default:
        columns.value = "value";
        columns.from = "from";
        columns.to = "to";
        request.depthUnit = tavrel::DepthUnit::Centimetre;
        break;
    }
    return request;
}

void RequireNamesTheFile(const std::string& message)
{
    Require(message.starts_with('"' + kFileName + '"'), "a refusal begins with the file's name",
            message);
}

void CheckAgainstSplit(const tavrel::TextTable& table, const tavrel::fuzz::SplitText& split)
{
    Require(table.rows.size() == split.rows.size(), "as many rows as the independent split");
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const tavrel::TableRow& row = table.rows[r];
        Require(row.number == split.rows[r].line, "a row keeps the line it begins on");
        Require(row.cells == split.rows[r].fields, "a row's cells are the split's fields",
                std::to_string(row.number));
    }
}

void CheckProfile(const tavrel::TableProfile& profile, const tavrel::TextTable& table,
                  const tavrel::TableRequest& request)
{
    Require(!profile.values.empty() && profile.values.size() == profile.rows.size(),
            "a profile holds values, each with its row");
    Require(std::all_of(profile.values.begin(), profile.values.end(),
                        [](double v) { return std::isfinite(v); }),
            "every value is finite");
    Require(std::is_sorted(profile.rows.begin(), profile.rows.end()) &&
                std::adjacent_find(profile.rows.begin(), profile.rows.end()) == profile.rows.end(),
            "rows in table order, each once");
    for (const std::size_t number : profile.rows) {
        Require(std::any_of(table.rows.begin(), table.rows.end(),
                            [number](const auto& row) { return row.number == number; }),
                "a value's row is one of the table's");
        Require(std::find(request.excludeRows.begin(), request.excludeRows.end(), number) ==
                    request.excludeRows.end(),
                "an excluded row gives no value");
    }
    const bool placed = request.columns.from || request.columns.thickness;
    Require(profile.slices.size() == (placed ? profile.values.size() : 0),
            "one slice per value exactly when the table places them");
    double reached = 0.0;
    for (const tavrel::SliceSpan& slice : profile.slices) {
        Require(std::isfinite(slice.from) && std::isfinite(slice.to) && slice.from >= reached &&
                    slice.to > slice.from,
                "slices lie below depth 0, in order, without overlapping");
        reached = slice.to;
    }
    Require(profile.lastDigitUnit > 0 && std::isfinite(profile.lastDigitUnit),
            "the last digit's unit is a positive number");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavrel::fuzz::FuzzInput input(data, size);
    const auto selector = input.Take<std::uint8_t>();
    const std::string_view bytes = input.Rest();
    const tavrel::DelimitedTextFormat format = FormatFrom(selector);

    // The split is checked on the text as decoded: decoding is checked on its own, that valid
    // UTF-8 passes unchanged and that a refusal to decode is the reader's refusal.
    std::optional<tavrel::DecodedText> decoded;
    std::string decodeFault;
    try {
        decoded = tavrel::DecodeText(bytes, format.encoding, kFileName);
    } catch (const tavrel::FitError& error) {
        decodeFault = error.what();
    }
    if (decoded && decoded->guessed.empty() && !tavrel::Utf16ByMark(bytes)) {
        const std::string_view plain = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
        Require(decoded->text == plain, "UTF-8 text is read as it stands");
    }

    tavrel::DelimitedText text;
    try {
        text = tavrel::ReadDelimitedText(bytes, format, kFileName);
    } catch (const tavrel::FitError& error) {
        RequireNamesTheFile(error.what());
        const std::string message = error.what();
        Require(decoded || message == decodeFault, "text that does not decode is refused as such",
                message);
        if (format.delimiter && decoded) {
            const auto split = tavrel::fuzz::SplitDelimited(decoded->text, format.delimiter);
            const std::string expected =
                split.rows.size() > tavrel::kMaxTableRows
                    ? "\"table.csv\" holds more than 10000 rows"
                    : tavrel::FileAsRead(kFileName, decoded->guessed) + ", line " +
                          std::to_string(split.unclosedQuoteLine.value_or(0)) +
                          ": a quote opens here and is never closed";
            Require(message == expected, "the text is refused for its first fault", message);
        }
        return 0;
    } catch (const std::exception& error) {
        Require(false, "reading throws nothing but FitError", error.what());
    }

    Require(!format.delimiter || text.delimiter == *format.delimiter,
            "a declared delimiter is used");
    Require(text.delimiter == ',' || text.delimiter == ';' || text.delimiter == '\t',
            "the delimiter is one of the three");
    Require(!format.decimalComma || text.decimalComma == *format.decimalComma,
            "a declared decimal comma is used");
    // With no delimiter found the text is read as one column, and a comma may be a decimal mark.
    const bool commaSplits =
        text.delimiter == ',' && std::any_of(text.table.rows.begin(), text.table.rows.end(),
                                             [](const auto& row) { return row.cells.size() > 1; });
    Require(format.decimalComma || !(text.decimalComma && commaSplits),
            "a comma that separates fields is not found to be a decimal mark");
    // A delimiter found is the one the text splits by; with none found the text holds no
    // comma outside quotes, so ',' splits it the same.
    Require(decoded.has_value(), "text that does not decode is refused");
    const auto split = tavrel::fuzz::SplitDelimited(decoded->text, text.delimiter);
    Require(!split.unclosedQuoteLine && split.rows.size() <= tavrel::kMaxTableRows,
            "text with an unclosed quote or too many rows is refused");
    CheckAgainstSplit(text.table, split);
    Require(text.table.sheet.empty(), "a text table names no sheet");

    const tavrel::TableRequest request = RequestFrom(selector, text.decimalComma);
    try {
        CheckProfile(tavrel::ProfileFromTable(text.table, request, kFileName), text.table, request);
    } catch (const tavrel::FitError& error) {
        RequireNamesTheFile(error.what());
    } catch (const std::exception& error) {
        Require(false, "a profile throws nothing but FitError", error.what());
    }
    return 0;
}
