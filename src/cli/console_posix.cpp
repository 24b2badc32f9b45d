#include "console.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace tavrel::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return {argv + 1, argv + argc};
}

namespace {

// A descriptor of 0, 1 or 2 that was closed when the program started would go to the next
// file opened, and the run's own printing would land in a result file. Each closed one is
// taken by /dev/null first, so what is printed there is dropped instead.
void OccupyClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1) {
            // open returns the lowest free descriptor: this one.
            ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

} // namespace

void PrepareProcess()
{
    OccupyClosedStandardDescriptors();
    std::signal(SIGXFSZ, SIG_IGN);
}

Terminal StandardStreamsAreTerminals()
{
    return {.out = ::isatty(STDOUT_FILENO) == 1, .err = ::isatty(STDERR_FILENO) == 1};
}

} // namespace tavrel::cli
