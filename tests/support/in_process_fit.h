// tavrel-fit run in the test's own process: its exit code and what it printed.
#pragma once

#include "tavrel_fit.h"

#include <sstream>
#include <string>
#include <vector>

namespace tavrel::testing {

struct InProcessOutput {
    int exitCode = 0;
    std::string out;
    std::string err;
};

inline InProcessOutput FitWith(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = cli::RunTavrelFit(arguments, NumberFormat{}, out, err);
    return {exitCode, out.str(), err.str()};
}

} // namespace tavrel::testing
