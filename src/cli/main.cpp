// tavrel-fit: the fit run of the window, with its inputs given on the command line, for one
// measured file or a whole batch of them.
#include "tavrel_fit.h"

#include <csignal>
#include <iostream>

#include <unistd.h>

int main(int argc, char** argv)
{
    // A file-size limit must end in "Stream write error", not in a killed process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Thousands of result lines go out through cout alone.
    std::ios::sync_with_stdio(false);
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return tavrel::cli::RunTavrelFit(
        arguments, format, std::cout, std::cerr,
        {.out = ::isatty(STDOUT_FILENO) == 1, .err = ::isatty(STDERR_FILENO) == 1});
}
