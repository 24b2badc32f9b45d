// Before a run writes anything: is any path it will write also one of its measured files, or
// another path it writes? Two paths are the same file when they reach one existing file (a
// symlink, a hard link or another spelling of the path), or when they name one entry of one
// folder: directly, through a dangling link, or below folders still to be made. Names in a
// folder compare as the most folding file systems compare them, case folded and normalised,
// unless the folder was shown to tell such names apart.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

enum class PathRole { MeasuredFile, FittedFile, Plot, Summary, Report };

struct PlannedPath {
    PathRole role = PathRole::MeasuredFile;
    std::string path;
    std::string measuredFile = {}; // the measured file a fitted file or plot is made from
    std::string sheet = {};        // and its sheet, when the file's outputs are named by it
};

// Two paths in the order given; at least one of them is written.
struct PathCollision {
    PlannedPath earlier;
    PlannedPath later;
};

enum class NameMatching { Exact, Folded };

// How entry names compare in each folder, by the folder's FileIdentity. A folder not listed
// compares folded names: it may be any file system.
using FolderNameMatching = std::map<std::string, NameMatching>;

// Probes each folder the written paths of `paths` go to, once: a folder still to be made is
// probed at its nearest existing folder. Exact where the probe showed that names differing
// in case or normal form are kept apart.
[[nodiscard]] FolderNameMatching ProbeOutputFolders(const std::vector<PlannedPath>& paths);

// The first path that is the same file as a path before it in `paths`, where either is
// written. Measured files may be the same file as each other: such aliases are only read.
[[nodiscard]] std::optional<PathCollision> FirstCollision(const std::vector<PlannedPath>& paths,
                                                          const FolderNameMatching& matching);

// "the summary "S" and the measured file "M" are the same file"; for two outputs of one
// kind made from two measured files, ""A" and "B" would both write NAME".
[[nodiscard]] std::string CollisionText(const PathCollision& collision);

} // namespace tavrel::cli
