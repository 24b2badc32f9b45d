// The options of tavrel-fit and their parsing, apart from main so that tests and the
// fuzzer can drive them without starting a process.
#pragma once

#include <string>
#include <vector>

namespace tavrel::cli {

struct FitOptions {
    std::string file;
    double hours = 100.0; // the window's defaults
    double temperature = 25.0;
    int soluteIndex = 0; // 0 NaCl, 1 CaCl2
    bool descending = false;
};

// What the command line asks for: a fit with its options, or an answer and an exit code
// (help and version on stdout with 0, usage errors on stderr with 2).
struct ParsedCommandLine {
    bool runFit = false;
    FitOptions options;
    int exitCode = 0;
    std::string out;
    std::string err;
};

// `arguments` excludes the program name.
[[nodiscard]] ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

} // namespace tavrel::cli
