// Arithmetic that turns floating-point faults into errors at the operation where they
// arise. Explicit tests of the operands and the result are used instead of trapping or
// polling the FPU status flags: the compiler may move or fold operations around flag
// reads, but it cannot drop a comparison whose result decides what the program does.
#pragma once

#include "run_error.h"

#include <cmath>

namespace tavrel::checked {

// Throws the message of the fault that produced `result` from finite operands.
inline double Finite(double result)
{
    if (std::isnan(result)) {
        throw FitError(kInvalidOperation);
    }
    if (std::isinf(result)) {
        throw FitError(kOverflow);
    }
    return result;
}

inline double Divide(double numerator, double denominator)
{
    if (denominator == 0.0) {
        throw FitError(numerator == 0.0 || std::isnan(numerator) ? kInvalidOperation
                                                                 : kDivisionByZero);
    }
    return Finite(numerator / denominator);
}

} // namespace tavrel::checked
