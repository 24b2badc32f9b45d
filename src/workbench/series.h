// What the workbench works on: a series of specimens, each a measured profile with the
// conditions of its experiment, and how the series is fitted. Plain data, free of the
// window, so that the fit, the project file and the tests share one picture of it.
#pragma once

#include "fit_inputs.h"
#include "fit_state.h"

#include <string>
#include <vector>

namespace tavrel::workbench {

// A measured profile's bytes as they were opened or pasted. The workbench fits these bytes,
// not the file as it is now, so that a fit shown is the fit of what was read; a project keeps
// them for the same reason.
struct SourceData {
    std::string origin; // the file it was opened from, UTF-8; empty: pasted
    std::string bytes;
};

// One specimen. `inputs.file` is the name it is shown, fitted and reported under; its model
// is the series' (SeriesModel). A table's excluded rows live in its request
// (inputs.measured.table->request.excludeRows).
struct Specimen {
    SourceData source;
    FitInputs inputs;
};

// The model and temperature law every specimen of a series is fitted with: the continuous
// model and the viscosity law unless the user asks for the cell model, as older results used.
struct SeriesModel {
    ModelKind kind = ModelKind::Continuous;
    TemperatureLaw law = TemperatureLaw::Viscosity;
};

struct Series {
    std::vector<Specimen> specimens;
    SeriesModel model;
    bool shareFactor = false; // one factor for every specimen, each with its own conditions
};

// The inputs a specimen is fitted with: its own, under the series' model and law.
[[nodiscard]] inline FitInputs FittedInputs(const Specimen& specimen, const SeriesModel& model)
{
    FitInputs inputs = specimen.inputs;
    inputs.model.kind = model.kind;
    inputs.model.temperatureLaw = model.law;
    return inputs;
}

} // namespace tavrel::workbench
