// Inputs fixed before a run starts, as the command line, the benchmarks and the tests have
// them; the window instead reads its controls at the moments the run asks.
#pragma once

#include "fit_state.h"
#include "salt_coefficients.h"

#include <optional>
#include <string>

namespace tavrel {

struct FitInputs {
    std::string file = {};                    // the measured profile file, used as given
    double hours = kDefaultElapsedHours;      // elapsed time
    double temperature = kDefaultTemperature; // °C
    Solute solute = kDefaultSolute;
    bool descending = false; // the first half of the specimen started at 1
    ModelChoice model = {};
    // A salt the window does not offer, in place of `solute`: its handbook coefficient
    // becomes the model's given one.
    std::optional<Salt> otherSalt = std::nullopt;
    MeasuredForm measured = {}; // how the file is read and what its values are in
    // The sheet a batch names this specimen's outputs and lines by, beside its file, when it
    // reads several specimens from one workbook; empty: the file's name alone.
    std::string namedSheet = {};
};

// The model choice with the other salt's coefficient, if there is one, as the given one.
[[nodiscard]] inline ModelChoice ModelChoiceOf(const FitInputs& inputs)
{
    ModelChoice model = inputs.model;
    if (inputs.otherSalt) {
        model.givenCoefficient = HandbookCoefficient(*inputs.otherSalt);
    }
    return model;
}

// Sources that hand out the fixed values, whenever and however often the run asks, and
// read the file through `files`.
[[nodiscard]] inline FitSources SourcesOf(const FitInputs& inputs, FileReader& files)
{
    return {.fileName = [file = inputs.file] { return file; },
            .elapsedHours = [hours = inputs.hours] { return hours; },
            .temperature = [celsius = inputs.temperature] { return celsius; },
            .solute = [solute = inputs.solute] { return std::optional<Solute>(solute); },
            .descending = [descending = inputs.descending] { return descending; },
            .model = ModelChoiceOf(inputs),
            .files = files,
            .measured = inputs.measured};
}

} // namespace tavrel
