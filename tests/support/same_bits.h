// Bit-for-bit comparison of numbers and of whole runs. The fast time loop must reproduce
// the plain loop exactly, not merely closely: the printed factor and the fitted file depend
// on every rounding step, and -0.0 == 0.0 or NaN != NaN would hide a difference.
#pragma once

#include "fit_run.h"

#include <string>

namespace tavrel::testing {

[[nodiscard]] bool SameBits(double a, double b);

// Empty when both runs hold the same bits in every field the time loop and the search
// write (the cells, DT, T and the search's points and values); otherwise the first field
// that differs, with both values.
[[nodiscard]] std::string FirstDifference(const TFitRun& reference, const TFitRun& fast);

} // namespace tavrel::testing
