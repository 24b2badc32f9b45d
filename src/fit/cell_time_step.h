// The cell model's time step, for its time loops and for the notes that count its steps.
#pragma once

#include "checked_math.h"

namespace tavrel {

// DX²/(8 D): with this step every full step moves 1/8 of a cell's excess to each side, well
// inside the explicit scheme's stability limit of 1/2.
[[nodiscard]] inline double CellTimeStep(double DX2, double D)
{
    return checked::Divide(DX2 * 0.25 / 2, D);
}

// The step taken at model time T: DT, or, where that would not stay short of TEnd, the
// shortened step that lands on TEnd.
[[nodiscard]] inline double StepLandingOn(double TEnd, double T, double DT)
{
    return TEnd > DT + T ? DT : TEnd - T;
}

} // namespace tavrel
