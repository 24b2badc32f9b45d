// tavrel-fit: the fit run of the window, with its inputs given on the command line, for one
// measured file or a whole batch of them.
#include "console.h"
#include "tavrel_fit.h"

#include <iostream>

int main(int argc, char** argv)
{
    tavrel::cli::PrepareProcess();
    // Thousands of result lines go out through cout alone.
    std::ios::sync_with_stdio(false);
    const tavrel::NumberFormat format = tavrel::NumberFormatFromUserLocale();
    return tavrel::cli::RunTavrelFit(tavrel::cli::ProgramArguments(argc, argv), format, std::cout,
                                     std::cerr, tavrel::cli::StandardStreamsAreTerminals(),
                                     &std::cin);
}
