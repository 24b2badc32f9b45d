#include "environment_variable.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace tavrel::testing {

// The C runtime's copy of the environment, which std::getenv reads; an empty value removes
// the variable.
EnvironmentVariable::EnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name))
{
    if (const char* previous = std::getenv(name_.c_str())) {
        previous_ = previous;
    }
    if (_putenv_s(name_.c_str(), value.c_str()) != 0) {
        throw std::runtime_error("cannot set " + name_);
    }
}

EnvironmentVariable::~EnvironmentVariable()
{
    _putenv_s(name_.c_str(), previous_ ? previous_->c_str() : "");
}

} // namespace tavrel::testing
