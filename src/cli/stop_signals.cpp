#include "stop_signals.h"

#include <csignal>

namespace tavrel::cli {

int StopSignals::Received() const
{
    return received_.load();
}

const char* SignalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
#ifdef SIGHUP // POSIX: the terminal went away
    case SIGHUP:
        return "SIGHUP";
#endif
#ifdef SIGPIPE // POSIX: the reader of the output went away
    case SIGPIPE:
        return "SIGPIPE";
#endif
#ifdef SIGBREAK // Windows: Ctrl+Break
    case SIGBREAK:
        return "SIGBREAK";
#endif
    default:
        return "a stop signal";
    }
}

} // namespace tavrel::cli
