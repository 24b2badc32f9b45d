#include "file_access.h"

#include "utf8_path.h"

#include <filesystem>
#include <system_error>

namespace tavrel {

namespace {

// Reparse points a path may pass through before the system gives up on it (Windows' own limit).
constexpr int kMaxLinkHops = 63;

} // namespace

std::optional<std::string> DanglingLinkEnd(const std::string& fileName)
{
    namespace fs = std::filesystem;
    fs::path end = PathFromUtf8(fileName);
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(end, error)) || error || fs::exists(end, error) ||
        error) {
        return std::nullopt;
    }
    // CreateFileW follows the chain itself; a relative link is read from the link's own folder.
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(end, error)) || error) {
            break;
        }
        const fs::path target = fs::read_symlink(end, error);
        if (error) {
            break;
        }
        end = target.is_absolute() ? target : end.parent_path() / target;
    }
    return Utf8FromPath(end);
}

} // namespace tavrel
