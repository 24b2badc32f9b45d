// The cells of the Markdown tables the synthetic fits print.
#pragma once

#include "fit_quality.h"

#include <optional>
#include <string>
#include <vector>

namespace tavrel::synthetic {

// A factor, or a width, with three decimals.
[[nodiscard]] std::string Decimals3(double value);

// "0.412 – 0.588"; an open end is marked "(open)": the data allow factors beyond it.
[[nodiscard]] std::string IntervalText(const std::optional<FactorInterval>& interval);

// Each note as far as its first colon (the finding, without the advice), joined by "; ";
// "none" for no note.
[[nodiscard]] std::string NoteHeads(const std::vector<std::string>& notes);

// The first clause of one note.
[[nodiscard]] std::string NoteHead(const std::string& note);

// "94.9 % ± 0.7 %": the share of `hits` in `trials` with its binomial standard error.
[[nodiscard]] std::string ShareWithError(int hits, int trials);

// The values with three decimals, separated by spaces.
[[nodiscard]] std::string ValuesText(const std::vector<double>& values);

// The median of `values` (the mean of the middle two for an even count).
[[nodiscard]] double Median(std::vector<double> values);

} // namespace tavrel::synthetic
