// The viscosity of liquid water at 0.1 MPa, which carries a free-solution coefficient from
// 25 °C to another temperature by Stokes-Einstein.
#pragma once

namespace tavrel {

// The temperatures the correlation was fitted over, in kelvin, supercooled and superheated
// liquid included.
inline constexpr double kWaterViscosityLowestKelvin = 253.15;
inline constexpr double kWaterViscosityHighestKelvin = 383.15;

// η of liquid water at 0.1 MPa in µPa·s, from the reference correlation of J. Pátek,
// J. Hrubý, J. Klomfar, M. Součková and A. H. Harvey, "Reference correlations for
// thermophysical properties of liquid water at 0.1 MPa", J. Phys. Chem. Ref. Data 38, 21
// (2009), adopted as IAPWS SR6-08(2011), "Revised Supplementary Release on Properties of
// Liquid Water at 0.1 MPa", Eq. (7) and Table 5. It agrees with the IAPWS 2008 formulation
// (Huber et al., J. Phys. Chem. Ref. Data 38, 101 (2009)) within that formulation's
// uncertainty. Valid from kWaterViscosityLowestKelvin to kWaterViscosityHighestKelvin.
[[nodiscard]] double WaterViscosityMicropascalSeconds(double kelvin);

} // namespace tavrel
