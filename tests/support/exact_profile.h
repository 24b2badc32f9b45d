// Profiles whose true factor is known: the diffusion equation's exact slice averages, with
// the coefficient a run sets up from the same inputs, so that only the fit is under test.
#pragma once

#include "continuous_model.h"
#include "disk_files.h"
#include "fit_inputs.h"
#include "fit_run.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace tavrel::testing {

// The `slices` slice averages after `inputs.hours` at the factor `factor`.
inline std::vector<double> ExactSlices(int slices, const FitInputs& inputs, double factor)
{
    TFitRun run;
    run.N = 2 * slices;
    SetUpModel(run, SourcesOf(inputs, DiskFiles()));
    const ContinuousModel model(run.N, run.DX);
    std::vector<double> cells(static_cast<std::size_t>(run.N));
    model.CellAverages(factor * run.D0 * inputs.hours, inputs.descending, cells);
    std::vector<double> slicesAverages;
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        slicesAverages.push_back((cells[i] + cells[i + 1]) * 0.5);
    }
    return slicesAverages;
}

// One value per line, each to the digits that read back as the same double.
inline std::string FullPrecisionLines(const std::vector<double>& values)
{
    std::string text;
    for (const double value : values) {
        std::array<char, 32> buffer{};
        text.append(buffer.data(), std::to_chars(buffer.data(), buffer.end(), value).ptr);
        text += '\n';
    }
    return text;
}

} // namespace tavrel::testing
