// The free-solution coefficient at the run's temperature from its value at 25 °C.
#pragma once

#include "fit_state.h"

namespace tavrel {

// `atReference`, the coefficient at 25 °C in any unit, carried to `celsius` by `law`, in
// the same unit:
//   linear:    D(T) = (T + 273.2) / 298.2 × D(25 °C), kept as the window has always
//              computed it, in extended precision, so that its results stay to the bit;
//   viscosity: D(T) = T / 298.15 K × η(25 °C) / η(T) × D(25 °C) (Stokes-Einstein), with η
//              the viscosity of liquid water at 0.1 MPa (water_viscosity.h).
[[nodiscard]] double CoefficientAtTemperature(double atReference, double celsius,
                                              TemperatureLaw law);

} // namespace tavrel
