#include "scratch_file.h"

namespace tavrel {

// tmpfile makes the file in TMPDIR (else /tmp) and unlinks its name at once: only the open
// descriptor keeps it, so it goes with the process whatever ends it.
std::FILE* OpenScratchFile()
{
    return std::tmpfile();
}

} // namespace tavrel
