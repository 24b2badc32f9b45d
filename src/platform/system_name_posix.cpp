#include "system_name.h"

#include <sys/utsname.h>

namespace tavrel {

std::string SystemName()
{
    utsname names{};
    if (uname(&names) != 0) {
        return "POSIX";
    }
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

} // namespace tavrel
