#include "console.h"

#include <csignal>

#include <unistd.h>

namespace tavrel::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return {argv + 1, argv + argc};
}

void PrepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

Terminal StandardStreamsAreTerminals()
{
    return {.out = ::isatty(STDOUT_FILENO) == 1, .err = ::isatty(STDERR_FILENO) == 1};
}

} // namespace tavrel::cli
