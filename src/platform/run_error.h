// The error that ends a run, from whichever layer it comes: the system's file access or the
// engine. It carries one message text, which the front ends show as it stands (the window's
// error dialog, the command line's stderr).
#pragma once

#include <stdexcept>
#include <string>

namespace tavrel {

class FitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* kStreamWriteError = "Stream write error";

// The floating-point faults a run can meet, the reading of a number too large among them;
// underflow and inexact results pass silently.
inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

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

} // namespace tavrel
