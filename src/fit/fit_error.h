// Errors of a fit run: every failure ends the run with one message text, which the
// front ends show as it stands (the window's error dialog, the command line's stderr).
#pragma once

#include <stdexcept>
#include <string>

namespace tavrel {

class FitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The floating-point faults a run can meet; underflow and inexact results pass silently.
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";
inline constexpr const char* kStreamWriteError = "Stream write error";

[[nodiscard]] inline std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

[[nodiscard]] inline FitError UnableToOpen(const std::string& fileName)
{
    return FitError("Unable to open file " + Quoted(fileName));
}

[[nodiscard]] inline FitError UnableToCreate(const std::string& fileName)
{
    return FitError("Unable to create file " + Quoted(fileName));
}

[[nodiscard]] inline FitError InvalidFloat(const std::string& line)
{
    return FitError(Quoted(line) + " is an invalid float");
}

} // namespace tavrel
