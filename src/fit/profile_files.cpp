#include "profile_files.h"

namespace tavrel {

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
    return FittedProfileText(cells, dx, decimalSeparator, {});
}

std::string FittedProfileText(std::span<const double> cells, double dx, char decimalSeparator,
                              const FittedUnits& units)
{
    std::string text;
    text.reserve(cells.size() * 16);
    for (std::size_t i = 1; i <= cells.size(); ++i) {
        double position = (static_cast<double>(i) - 0.5) * dx;
        if (units.lengthPerSlice) {
            position *= *units.lengthPerSlice;
        }
        const double value = units.levels ? units.levels->FromModel(cells[i - 1]) : cells[i - 1];
        text += FormatNumber(position, Mask::TwoDecimals, decimalSeparator);
        text += ", ";
        text += FormatNumber(value, Mask::ThreeDecimals, decimalSeparator);
        text += "\r\n";
    }
    return text;
}

} // namespace tavrel
