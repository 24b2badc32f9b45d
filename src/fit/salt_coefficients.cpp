#include "salt_coefficients.h"

#include "run_error.h"

#include <string>

namespace tavrel {

namespace {

// Limiting diffusion coefficients at 25 °C from the CRC Handbook of Chemistry and Physics,
// "Ionic conductivity and diffusion at infinite dilution" (P. Vanýsek), there in
// 1e-5 cm²/s, here in m²/s (1e-5 cm²/s = 1e-9 m²/s).
constexpr IonDiffusion kSodium = {1, 1.334e-9};
constexpr IonDiffusion kPotassium = {1, 1.957e-9};
constexpr IonDiffusion kMagnesium = {2, 0.706e-9};
constexpr IonDiffusion kCalcium = {2, 0.792e-9};
constexpr IonDiffusion kChloride = {1, 2.032e-9};
constexpr IonDiffusion kNitrate = {1, 1.902e-9};
constexpr IonDiffusion kSulfate = {2, 1.065e-9};

struct SaltIons {
    IonDiffusion cation;
    IonDiffusion anion;
};

SaltIons IonsOf(Salt salt)
{
    switch (salt) {
    case Salt::NaCl:
        return {kSodium, kChloride};
    case Salt::CaCl2:
        return {kCalcium, kChloride};
    case Salt::KCl:
        return {kPotassium, kChloride};
    case Salt::Na2SO4:
        return {kSodium, kSulfate};
    case Salt::MgSO4:
        return {kMagnesium, kSulfate};
    case Salt::NaNO3:
        return {kSodium, kNitrate};
    case Salt::KNO3:
        return {kPotassium, kNitrate};
    }
    throw FitError("No salt numbered " + std::to_string(static_cast<int>(salt)));
}

} // namespace

double NernstHaskell(IonDiffusion cation, IonDiffusion anion)
{
    return (cation.charge + anion.charge) * cation.coefficient * anion.coefficient /
           (cation.charge * cation.coefficient + anion.charge * anion.coefficient);
}

double HandbookCoefficient(Salt salt)
{
    const SaltIons ions = IonsOf(salt);
    return NernstHaskell(ions.cation, ions.anion);
}

} // namespace tavrel
