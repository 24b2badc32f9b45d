#include "fit_error.h"
#include "project_file.h"

#include "file_access.h"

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
    }
    return bytes;
}

} // namespace tavrel::workbench
