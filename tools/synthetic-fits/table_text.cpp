#include "table_text.h"

#include "number_text.h"

#include <algorithm>
#include <cmath>

namespace tavrel::synthetic {

std::string Decimals3(double value)
{
    return FormatNumber(value, Mask::ThreeDecimals, '.');
}

std::string IntervalText(const std::optional<FactorInterval>& interval)
{
    if (!interval) {
        return "none";
    }
    const auto end = [](double value, bool open) {
        return Decimals3(value) + (open ? " (open)" : "");
    };
    return end(interval->low, interval->lowOpen) + " – " + end(interval->high, interval->highOpen);
}

std::string NoteHead(const std::string& note)
{
    return note.substr(0, note.find(':'));
}

std::string NoteHeads(const std::vector<std::string>& notes)
{
    if (notes.empty()) {
        return "none";
    }
    std::string text = NoteHead(notes.front());
    for (std::size_t i = 1; i < notes.size(); ++i) {
        text.append("; ").append(NoteHead(notes[i]));
    }
    return text;
}

std::string ShareWithError(int hits, int trials)
{
    const double share = static_cast<double>(hits) / trials;
    const double error = std::sqrt(share * (1 - share) / trials);
    return FormatDecimals(100 * share, 1, '.') + " % ± " + FormatDecimals(100 * error, 1, '.') +
           " %";
}

std::string ValuesText(const std::vector<double>& values)
{
    std::string text;
    for (const double value : values) {
        text.append(text.empty() ? "" : " ").append(Decimals3(value));
    }
    return text;
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace tavrel::synthetic
