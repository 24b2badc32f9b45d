// An environment variable set for as long as the object lives, as a run in the test's own
// process reads it (SOURCE_DATE_EPOCH, say); its earlier value, or its absence, comes back
// after.
#pragma once

#include <optional>
#include <string>

namespace tavrel::testing {

class EnvironmentVariable {
public:
    EnvironmentVariable(std::string name, const std::string& value);
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    ~EnvironmentVariable();

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace tavrel::testing
