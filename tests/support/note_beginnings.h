// How each note on a fit begins, as the tests look for them: the words that say which
// note it is, without the advice that follows.
#pragma once

#include <string>

namespace tavrel::testing {

inline const std::string kScaleNote = "measured values lie outside the 0-to-1 scale";
inline const std::string kDirectionNote = "the measured profile runs against the initial step";
inline const std::string kSingleValueNote = "a single value cannot determine the factor";
inline const std::string kEvenedOutNote = "the measured profile has evened out";
inline const std::string kInitialStepNote = "the measured profile is still the initial step";
inline const std::string kCoarseNote = "fewer than 8 time steps at this factor";
inline const std::string kMisfitNote = "RMS misfit above 0.1";
inline const std::string kLowerEndNote = "factor at the lower end of the search range";
inline const std::string kUpperEndNote = "factor at the upper end of the search range";

} // namespace tavrel::testing
