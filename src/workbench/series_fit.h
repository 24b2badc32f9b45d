// Fits a series through the same entry as tavrel-fit's batches: each specimen alone, or all
// with one shared factor. Nothing is written: the window shows the fit, and its exports
// write what the user asks for.
#pragma once

#include "file_report.h"
#include "series.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace tavrel::workbench {

// What a front end watches of a series' fit; each may throw RunStopped to cut it short.
struct SeriesFitWatch {
    std::function<void(std::size_t specimen)> starting = {}; // before each specimen alone
    PlotHook probed = {};                                    // after every evaluation of the misfit
};

// One report per specimen, in the series' order, each with its SHA-256 and its plot. A
// stopped fit leaves reports marked `stopped`. Throws FitError for a series that cannot
// share a factor (see FitGroups).
[[nodiscard]] std::vector<cli::FileReport> FitSeries(const Series& series,
                                                     const SeriesFitWatch& watch = {});

} // namespace tavrel::workbench
