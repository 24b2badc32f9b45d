#include "path_collisions.h"

#include "file_access.h"
#include "fit_error.h"
#include "utf8_path.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace tavrel::cli {

namespace {

namespace fs = std::filesystem;

// One text per file: equal texts are one file. An existing file is its identity (symlinks
// followed, as writing does); a missing one is the entry it would be, in the folder's
// identity when the folder exists, else by its normalised absolute path. Entry names are
// compared as the file system compares them (without regard to case on Windows).
std::string FileKey(const std::string& path)
{
    if (const auto file = FileIdentity(path)) {
        return "file " + *file;
    }
    const fs::path name = PathFromUtf8(path);
    const fs::path folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
    if (const auto entries = FileIdentity(Utf8FromPath(folder))) {
        return "entry " + *entries + '/' + FileNameKey(Utf8FromPath(name.filename()));
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(name, error);
    return "path " + FileNameKey(Utf8FromPath((error ? name : absolute).lexically_normal()));
}

std::string RoleName(PathRole role)
{
    switch (role) {
    case PathRole::MeasuredFile:
        return "the measured file";
    case PathRole::FittedFile:
        return "the fitted file";
    case PathRole::Plot:
        return "the plot";
    case PathRole::Summary:
        return "the summary";
    }
    return {};
}

} // namespace

std::optional<PathCollision> FirstCollision(const std::vector<PlannedPath>& paths)
{
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto [earlier, inserted] = seen.emplace(FileKey(paths[i].path), i);
        const PlannedPath& first = paths[earlier->second];
        if (!inserted &&
            (paths[i].role != PathRole::MeasuredFile || first.role != PathRole::MeasuredFile)) {
            return PathCollision{first, paths[i]};
        }
    }
    return std::nullopt;
}

std::string CollisionText(const PathCollision& collision)
{
    const PlannedPath& earlier = collision.earlier;
    const PlannedPath& later = collision.later;
    if (earlier.role == later.role && !earlier.measuredFile.empty() &&
        !later.measuredFile.empty()) {
        return Quoted(earlier.measuredFile) + " and " + Quoted(later.measuredFile) +
               " would both write " + Utf8FromPath(PathFromUtf8(earlier.path).filename());
    }
    return RoleName(collision.later.role) + ' ' + Quoted(collision.later.path) + " and " +
           RoleName(collision.earlier.role) + ' ' + Quoted(collision.earlier.path) +
           " are the same file";
}

} // namespace tavrel::cli
