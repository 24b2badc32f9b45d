#include "water_viscosity.h"

#include <array>
#include <cmath>

namespace tavrel {

namespace {

// η / (1 µPa·s) = Σ a_i (T / 300 K)^b_i: four power terms, the steepest of which carries
// the sharp rise of the viscosity towards the supercooled range.
constexpr double kReducingKelvin = 300.0;

struct Term {
    double a;
    double b;
};

constexpr std::array<Term, 4> kTerms = {{
    {280.68, -1.9},
    {511.45, -7.7},
    {61.131, -19.6},
    {0.45903, -40.0},
}};

} // namespace

double WaterViscosityMicropascalSeconds(double kelvin)
{
    const double reduced = kelvin / kReducingKelvin;
    double sum = 0.0;
    for (const Term& term : kTerms) {
        sum += term.a * std::pow(reduced, term.b);
    }
    return sum;
}

} // namespace tavrel
