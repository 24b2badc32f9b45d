// tavrel-fit: the fit run of the window, with its inputs given on the command line.
// Prints the result text on stdout and writes the fitted file into the current directory.
#include "command_line.h"
#include "fit_error.h"
#include "fit_run.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    // A file-size limit must end in "Stream write error", not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();

    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const tavrel::cli::ParsedCommandLine parsed = tavrel::cli::ParseCommandLine(arguments);
    std::cout << parsed.out;
    std::cerr << parsed.err;
    if (!parsed.runFit) {
        return parsed.exitCode;
    }

    const tavrel::cli::FitOptions& options = parsed.options;
    const tavrel::FitSources sources{
        .fileName = [&] { return options.file; },
        .elapsedHours = [&] { return options.hours; },
        .temperature = [&] { return options.temperature; },
        .soluteIndex = [&] { return options.soluteIndex; },
        .descending = [&] { return options.descending; },
    };
    try {
        tavrel::RunFit(sources, format, {},
                       [](const std::string& result) { std::cout << result << std::endl; });
    } catch (const tavrel::FitError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
