// A run set up by hand on the model's grid (two cells per slice, DX 0.5), NaCl at 25 °C,
// ready for F or the search without a measured file.
#pragma once

#include "disk_files.h"
#include "fit_inputs.h"

#include <vector>

namespace tavrel::testing {

inline TFitRun ModelRun(const std::vector<double>& measured, double hours, bool descending = false)
{
    TFitRun run = StartRun(SourcesOf({.descending = descending}, DiskFiles()));
    run.N = 2 * static_cast<int>(measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) {
        run.CM[i + 1] = measured[i];
    }
    run.L = static_cast<double>(measured.size());
    run.DX = 0.5;
    run.DX2 = 0.25;
    run.D0 = 0.054;
    run.TEnd = hours;
    return run;
}

} // namespace tavrel::testing
