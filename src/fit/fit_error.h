// Errors of a fit run beyond those of file access: the floating-point faults and the
// measured values that are not numbers.
#pragma once

#include "run_error.h"

#include <string>

namespace tavrel {

// The floating-point faults a run can meet; underflow and inexact results pass silently.
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

[[nodiscard]] inline FitError InvalidFloat(const std::string& line)
{
    return FitError(Quoted(line) + " is an invalid float");
}

} // namespace tavrel
