// Tests, benchmarks and fuzzing read their measured files from the disk exactly as the
// programs do. The reader holds no state, so one serves them all.
#pragma once

#include "file_reader.h"

namespace tavrel::testing {

[[nodiscard]] inline FileReader& DiskFiles()
{
    static LockedRead read;
    return read;
}

} // namespace tavrel::testing
