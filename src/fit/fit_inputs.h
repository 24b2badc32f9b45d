// Inputs fixed before a run starts, as the command line, the benchmarks and the tests have
// them; the window instead reads its controls at the moments the run asks.
#pragma once

#include "fit_state.h"

#include <string>

namespace tavrel {

struct FitInputs {
    std::string file = {};                    // the measured profile file, used as given
    double hours = kDefaultElapsedHours;      // elapsed time
    double temperature = kDefaultTemperature; // °C
    Solute solute = kDefaultSolute;
    bool descending = false; // the first half of the specimen started at 1
    ModelChoice model = {};
};

// Sources that hand out the fixed values, whenever and however often the run asks, and
// read the file through `files`.
[[nodiscard]] inline FitSources SourcesOf(const FitInputs& inputs, FileReader& files)
{
    return {.fileName = [file = inputs.file] { return file; },
            .elapsedHours = [hours = inputs.hours] { return hours; },
            .temperature = [celsius = inputs.temperature] { return celsius; },
            .solute = [solute = inputs.solute] { return std::optional<Solute>(solute); },
            .descending = [descending = inputs.descending] { return descending; },
            .model = inputs.model,
            .files = files};
}

} // namespace tavrel
