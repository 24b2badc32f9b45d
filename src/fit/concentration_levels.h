// The concentrations the two halves of a specimen started at, in the data's own unit.
#pragma once

namespace tavrel {

// Mass %, mg/g, mol/L, a conductivity: anything linear in the concentration. The model's 1
// is `high` and its 0 is `low`; the default is the model's own scale.
struct ConcentrationLevels {
    double high = 1.0;
    double low = 0.0;

    [[nodiscard]] double ToModel(double value) const { return (value - low) / (high - low); }
    [[nodiscard]] double FromModel(double value) const { return low + value * (high - low); }
};

} // namespace tavrel
