// Tools the tests run through the shell (tidy, poppler, a browser): whether one is there,
// and what a command printed. POSIX only, as those tools are.
#pragma once

#include <string>
#include <utility>

namespace tavrel::testing {

// Whether `program` is on the PATH.
[[nodiscard]] bool Installed(const std::string& program);

// What `command` printed on its standard output, and whether it succeeded.
[[nodiscard]] std::pair<bool, std::string> CommandOutput(const std::string& command);

// `text` without any white space: a digest that a PDF's text wraps is found whole.
[[nodiscard]] std::string WithoutSpaces(std::string text);

} // namespace tavrel::testing
