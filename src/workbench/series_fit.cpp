/*
 * Turns each specimen, joined with the series' one model, into fit inputs, then either hands them
 * all to one grouped fit or fits them one at a time in the series' order. Both ways read through
 * the same held sources and share one set of outputs, whose file writer drops what it is given.
 */
#include "series_fit.h"

#include "fit_file.h"
#include "group_fit.h"
#include "held_sources.h"

namespace tavrel::workbench {

namespace {

// The workbench shows a fit instead of writing its fitted profile; the exports write what is
// asked for.
class UnwrittenFiles final : public FileWriter {
public:
    void write(const std::filesystem::path& /*path*/, std::string_view /*bytes*/) override {}
};

} // namespace

std::vector<cli::FileReport> FitSeries(const Series& series, const SeriesFitWatch& watch)
{
    HeldSources held(series);
    cli::FileOutputs outputs;
    UnwrittenFiles unwritten;
    outputs.forReport = true;
    outputs.onProbe = watch.probed;
    outputs.fittedFiles = &unwritten;
    std::vector<FitInputs> inputs;
    inputs.reserve(series.specimens.size());
    for (const Specimen& specimen : series.specimens) {
        inputs.push_back(FittedInputs(specimen, series.model));
    }
    if (series.shareFactor) {
        if (watch.starting) {
            // A shared fit is one run over all the specimens, so its start is announced once, as
            // index 0.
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
