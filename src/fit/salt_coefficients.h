// Free-solution coefficients of salts at infinite dilution and 25 °C, from the limiting
// diffusion coefficients of their ions.
#pragma once

#include "fit_state.h"

#include <array>
#include <optional>
#include <string_view>

namespace tavrel {

// The salts the command line knows: the window's two, then others whose coefficients come
// from the handbook's ions.
enum class Salt { NaCl, CaCl2, KCl, Na2SO4, MgSO4, NaNO3, KNO3 };

// Their names on the command line and in the records, in the order of the enum.
inline constexpr std::array<std::string_view, 7> kSaltNames = {"NaCl",  "CaCl2", "KCl", "Na2SO4",
                                                               "MgSO4", "NaNO3", "KNO3"};

[[nodiscard]] constexpr std::string_view SaltName(Salt salt)
{
    return kSaltNames.at(static_cast<std::size_t>(salt));
}

[[nodiscard]] constexpr std::optional<Salt> SaltNamed(std::string_view name)
{
    return EnumeratorNamed<Salt>(kSaltNames, name);
}

// The window's solute of that name, which keeps the window's coefficient; none for a salt
// the window does not offer.
[[nodiscard]] constexpr std::optional<Solute> WindowSolute(Salt salt)
{
    return SoluteNamed(SaltName(salt));
}

// 1 m²/s in cm²/h, the squared slices per hour of 1 cm slices: 1e4 cm²/m² × 3600 s/h.
inline constexpr double kSquareCentimetresPerHourPerSquareMetrePerSecond = 3.6e7;

// One ion at infinite dilution in water at 25 °C.
struct IonDiffusion {
    int charge;         // its magnitude: 1 for Na+ and Cl-, 2 for Ca2+ and SO4 2-
    double coefficient; // m²/s
};

// The coefficient of a salt of one cation and one anion diffusing together, each ion
// drawn along by the field that keeps the solution neutral: the Nernst-Haskell relation
// (R. A. Robinson and R. H. Stokes, Electrolyte Solutions, 2nd ed., Butterworths 1959,
// ch. 11),
//   D = (z+ + z-) D+ D- / (z+ D+ + z- D-),
// in m²/s.
[[nodiscard]] double NernstHaskell(IonDiffusion cation, IonDiffusion anion);

// The salt's coefficient at infinite dilution and 25 °C in m²/s, by NernstHaskell from
// the ions' coefficients of the CRC Handbook of Chemistry and Physics, table "Ionic
// conductivity and diffusion at infinite dilution" (P. Vanýsek).
[[nodiscard]] double HandbookCoefficient(Salt salt);

} // namespace tavrel
