#include "series_fit.h"

#include "fit_file.h"
#include "group_fit.h"
#include "held_sources.h"

namespace tavrel::workbench {

std::vector<cli::FileReport> FitSeries(const Series& series, const SeriesFitWatch& watch)
{
    HeldSources held(series);
    cli::FileOutputs outputs;
    outputs.stage = true;
    outputs.forReport = true;
    outputs.onProbe = watch.probed;
    std::vector<FitInputs> inputs;
    inputs.reserve(series.specimens.size());
    for (const Specimen& specimen : series.specimens) {
        inputs.push_back(FittedInputs(specimen, series.model));
    }
    if (series.shareFactor) {
        if (watch.starting) {
            watch.starting(0);
        }
        return cli::FitGroups(inputs, {}, outputs, held);
    }
    std::vector<cli::FileReport> reports;
    reports.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (watch.starting) {
            watch.starting(i);
        }
        reports.push_back(cli::FitOneFile(inputs[i], outputs, held));
    }
    return reports;
}

} // namespace tavrel::workbench
