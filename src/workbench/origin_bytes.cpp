#include "project_file.h"
#include "run_error.h"

#include "file_access.h"
#include "stop_request.h"

namespace tavrel::workbench {

std::optional<std::string> OriginBytesOnDisk(const std::string& origin)
{
    std::string bytes;
    try {
        ReadInPieces(origin, [&bytes](std::string_view piece) {
            bytes += piece;
            return NeedOfBytes::All;
        });
    } catch (const FitError&) {
        // Gone, moved with the project to another machine, or unreadable: nothing to compare.
        return std::nullopt;
    } catch (const RunStopped&) {
        // A stop asked of a fit and not yet withdrawn ends reads too; the project's own copy
        // is what is fitted either way.
        return std::nullopt;
    }
    return bytes;
}

} // namespace tavrel::workbench
