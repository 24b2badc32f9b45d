#include "path_collisions.h"

#include "file_access.h"
#include "folder_name_probe.h"
#include "name_folding.h"
#include "path_entry.h"
#include "run_error.h"
#include "utf8_path.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace tavrel::cli {

namespace {

namespace fs = std::filesystem;

// The text of the entry `path` names, in the nearest existing folder's identity; by the
// absolute path when no folder on the way can be reached.
std::string EntryKey(const std::string& path, const FolderNameMatching& matching,
                     FolderIdentities& folders)
{
    const auto entry = EntryOf(path, folders);
    if (!entry) {
        std::error_code error;
        const fs::path name = PathFromUtf8(path);
        const fs::path absolute = fs::absolute(name, error);
        return "path " + FoldedName(Utf8FromPath((error ? name : absolute).lexically_normal()));
    }
    const auto found = matching.find(entry->folderIdentity);
    const bool folded = found == matching.end() || found->second == NameMatching::Folded;
    std::string key = "entry " + entry->folderIdentity;
    for (const std::string& name : entry->rest) {
        key += '/' + (folded ? FoldedName(name) : name);
    }
    return key;
}

// The texts of the file `path` reaches: equal texts are one file. An existing file is its
// identity (links followed, as writing does); every path is also the folder entry it names
// and, when it is a dangling link, the entry its chain ends at, which writing creates.
std::vector<std::string> FileKeys(const std::string& path, const FolderNameMatching& matching,
                                  FolderIdentities& folders)
{
    std::vector<std::string> keys = {EntryKey(path, matching, folders)};
    if (const auto file = FileIdentity(path)) {
        keys.push_back("file " + *file);
    } else if (const auto end = DanglingLinkEnd(path)) {
        keys.push_back(EntryKey(*end, matching, folders));
    }
    return keys;
}

// An output that exists and is not a regular file (a device, a FIFO) is written into, and no
// entry is made beside it: its folder (/dev, say) is not probed.
bool WrittenAsAStream(const std::string& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    return !error && fs::exists(status) && !fs::is_regular_file(status);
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
    case PathRole::Report:
        return "the report";
    }
    return {};
}

} // namespace

FolderNameMatching ProbeOutputFolders(const std::vector<PlannedPath>& paths)
{
    FolderNameMatching matching;
    FolderIdentities folders;
    for (const PlannedPath& planned : paths) {
        if (planned.role == PathRole::MeasuredFile || WrittenAsAStream(planned.path)) {
            continue;
        }
        const auto entry = EntryOf(planned.path, folders);
        if (entry && !matching.contains(entry->folderIdentity)) {
            matching[entry->folderIdentity] =
                FolderTellsNamesApart(entry->folder) ? NameMatching::Exact : NameMatching::Folded;
        }
    }
    return matching;
}

std::optional<PathCollision> FirstCollision(const std::vector<PlannedPath>& paths,
                                            const FolderNameMatching& matching)
{
    std::unordered_map<std::string, std::size_t> seen;
    FolderIdentities folders;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        for (const std::string& key : FileKeys(paths[i].path, matching, folders)) {
            const auto [earlier, inserted] = seen.emplace(key, i);
            const PlannedPath& first = paths[earlier->second];
            if (!inserted && earlier->second != i &&
                (paths[i].role != PathRole::MeasuredFile || first.role != PathRole::MeasuredFile)) {
                return PathCollision{first, paths[i]};
            }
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
        const auto made = [](const PlannedPath& path) {
            return Quoted(path.measuredFile) +
                   (path.sheet.empty() ? std::string() : ", sheet " + Quoted(path.sheet));
        };
        // Sheet names that differ only where a file name cannot hold them meet in one name.
        const bool sheets =
            !earlier.sheet.empty() && !later.sheet.empty() && earlier.sheet != later.sheet;
        return made(earlier) + " and " + made(later) + " would both write " +
               Utf8FromPath(PathFromUtf8(earlier.path).filename()) +
               (sheets ? std::string(": rename one of the sheets") : std::string());
    }
    return RoleName(collision.later.role) + ' ' + Quoted(collision.later.path) + " and " +
           RoleName(collision.earlier.role) + ' ' + Quoted(collision.earlier.path) +
           " are the same file";
}

} // namespace tavrel::cli
