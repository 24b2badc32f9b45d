// Where a path leads before anything is written: the folder entry it names, seen from the
// nearest folder on its way that exists.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavrel::cli {

struct PathEntry {
    std::string folder;            // the nearest existing folder on the path, as the path spells it
    std::string folderIdentity;    // FileIdentity of that folder, reached through links
    std::vector<std::string> rest; // the names below it: folders still to be made, then the entry
};

// FileIdentity of folders by the path that names them, each looked up once: a batch names
// one folder for thousands of files.
using FolderIdentities = std::unordered_map<std::string, std::optional<std::string>>;

// The entry `path` names. The folder is found by the system, so links on the way and ".."
// after them are resolved as opening the path would; ".." among the folders to be made is
// taken lexically. Nothing when no folder on the way can be reached.
[[nodiscard]] std::optional<PathEntry> EntryOf(const std::string& path, FolderIdentities& folders);

} // namespace tavrel::cli
