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
    return FittedProfileName(fileNameText, {});
}

std::string PlotName(std::string_view fileNameText, std::string_view sheet)
{
    return SheetBaseName(fileNameText, sheet) + ".svg";
}

std::string SafeSheetName(std::string_view sheet)
{
    std::string safe;
    safe.reserve(sheet.size());
    for (const char c : sheet) {
        const auto byte = static_cast<unsigned char>(c);
        const bool refused = byte < 0x20 || byte == 0x7F ||
                             std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
        safe += refused ? '_' : c;
    }
    while (!safe.empty() && (safe.back() == '.' || safe.back() == ' ')) {
        safe.pop_back();
    }
    return safe;
}

std::string SheetBaseName(std::string_view fileNameText, std::string_view sheet)
{
    std::string base = BaseName(fileNameText);
    if (!sheet.empty()) {
        base += '_' + SafeSheetName(sheet);
    }
    return base;
}

std::string FittedProfileName(std::string_view fileNameText, std::string_view sheet)
{
    return "fitted_distribution_for_" + SheetBaseName(fileNameText, sheet) + ".csv";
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
