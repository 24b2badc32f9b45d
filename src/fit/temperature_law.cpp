#include "temperature_law.h"

#include "water_viscosity.h"

namespace tavrel {

namespace {

// The linear rule's rounded constants: they decide the results the window reports, so
// they stay as they are.
constexpr long double kLinearCelsiusToKelvin = 273.2L;
constexpr long double kLinearReferenceKelvin = 298.2L;

constexpr double kCelsiusToKelvin = 273.15;
constexpr double kReferenceCelsius = 25.0;

double Linear(double atReference, double celsius)
{
    return static_cast<double>((static_cast<long double>(celsius) + kLinearCelsiusToKelvin) /
                               kLinearReferenceKelvin * static_cast<long double>(atReference));
}

double StokesEinstein(double atReference, double celsius)
{
    // Both temperatures converted alike, so that at 25 °C the ratio is exactly one.
    const double kelvin = celsius + kCelsiusToKelvin;
    const double referenceKelvin = kReferenceCelsius + kCelsiusToKelvin;
    return atReference * (kelvin / referenceKelvin) *
           (WaterViscosityMicropascalSeconds(referenceKelvin) /
            WaterViscosityMicropascalSeconds(kelvin));
}

} // namespace

double CoefficientAtTemperature(double atReference, double celsius, TemperatureLaw law)
{
    switch (law) {
    case TemperatureLaw::Linear:
        return Linear(atReference, celsius);
    case TemperatureLaw::Viscosity:
        return StokesEinstein(atReference, celsius);
    }
    // A value of the enum no law has: a cast from a stray number.
    return Linear(atReference, celsius);
}

} // namespace tavrel
