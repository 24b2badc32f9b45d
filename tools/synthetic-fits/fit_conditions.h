// What a synthetic fit is made and fitted under: the model, the grid and the time, NaCl at
// 25 °C, each model with the temperature law it takes by default (the cell model the
// linear one, the continuous model the viscosity of water), as the command line does.
#pragma once

#include "fit_inputs.h"

#include <string>

namespace tavrel::synthetic {

struct FitConditions {
    ModelKind model = ModelKind::Continuous;
    int slices = 10;
    double hours = kDefaultElapsedHours;
    double sliceLengthCm = kDefaultSliceLengthCm;
};

// The inputs of a run that fits `file` under `conditions`.
[[nodiscard]] inline FitInputs InputsOf(const FitConditions& conditions, const std::string& file)
{
    return {.file = file,
            .hours = conditions.hours,
            .model = {.kind = conditions.model,
                      .sliceLengthCm = conditions.sliceLengthCm,
                      .temperatureLaw = DefaultTemperatureLaw(conditions.model)}};
}

} // namespace tavrel::synthetic
