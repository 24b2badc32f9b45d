// Where a path leads before anything is written: the folder entry it names, seen from the
// nearest folder on its way that exists, and the end of a dangling link's chain.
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

// What writing through `path` creates when it is a dangling symbolic link: the path its
// chain of links finally names (a relative link read from the link's own folder), followed
// for at most 40 links, as the system does. Nothing when `path` is not a dangling link.
[[nodiscard]] std::optional<std::string> DanglingLinkEnd(const std::string& path);

} // namespace tavrel::cli
