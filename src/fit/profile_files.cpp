#include "profile_files.h"

#include "fit_error.h"

namespace tavrel {

std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            lines.push_back(bytes.substr(start, i - start));
            const bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
            i += crlf ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < bytes.size()) {
        lines.push_back(bytes.substr(start));
    }
    return lines;
}

std::vector<double> ParseMeasuredValues(std::span<const std::string_view> lines,
                                        char decimalSeparator)
{
    std::vector<double> values;
    values.reserve(lines.size());
    for (const std::string_view line : lines) {
        const ReadResult read = ReadNumber(line, decimalSeparator);
        switch (read.status) {
        case ReadStatus::Ok:
            values.push_back(read.value);
            break;
        case ReadStatus::Overflow:
            throw FitError(kOverflow);
        case ReadStatus::Invalid:
            throw InvalidFloat(std::string(line));
        }
    }
    return values;
}

std::string BaseName(std::string_view fileNameText)
{
    std::string_view base = fileNameText;
    if (const auto separator = base.find_last_of("\\/:"); separator != std::string_view::npos) {
        base.remove_prefix(separator + 1);
    }
    if (const auto dot = base.rfind('.'); dot != std::string_view::npos) {
        base = base.substr(0, dot);
    }
    return std::string(base);
}

std::string FittedProfileName(std::string_view fileNameText)
{
    return "fitted_distribution_for_" + BaseName(fileNameText) + ".csv";
}

std::string FittedProfileText(std::span<const double> cells, double dx, char decimalSeparator)
{
    std::string text;
    text.reserve(cells.size() * 16);
    for (std::size_t i = 1; i <= cells.size(); ++i) {
        const double position = (static_cast<double>(i) - 0.5) * dx;
        text += FormatNumber(position, Mask::TwoDecimals, decimalSeparator);
        text += ", ";
        text += FormatNumber(cells[i - 1], Mask::ThreeDecimals, decimalSeparator);
        text += "\r\n";
    }
    return text;
}

} // namespace tavrel
