#include "environment_variable.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace tavrel::testing {

EnvironmentVariable::EnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name))
{
    // NOLINTNEXTLINE(concurrency-mt-unsafe): tests set it before the run's threads start
    if (const char* previous = std::getenv(name_.c_str())) {
        previous_ = previous;
    }
    if (::setenv(name_.c_str(), value.c_str(), 1) != 0) {
        throw std::runtime_error("cannot set " + name_);
    }
}

EnvironmentVariable::~EnvironmentVariable()
{
    if (previous_) {
        ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        ::unsetenv(name_.c_str());
    }
}

} // namespace tavrel::testing
