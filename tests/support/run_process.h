// Runs a program to its end and collects what it printed, optionally under a file-size
// limit where the system has one (the child ignores SIGXFSZ so that a write beyond the limit
// fails instead).
#pragma once

#include <string>
#include <vector>

namespace tavrel::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

} // namespace tavrel::testing

#ifdef _WIN32
#include "run_process_windows.h"
#else
#include "run_process_posix.h"
#endif
