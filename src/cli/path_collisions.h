// Before a run writes anything: is any path it will write also one of its measured files, or
// another path it writes? Two paths are the same file when they reach one existing file (a
// symlink, a hard link or another spelling of the path), or when neither exists and they
// name one entry of one folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tavrel::cli {

enum class PathRole { MeasuredFile, FittedFile, Plot, Summary };

struct PlannedPath {
    PathRole role = PathRole::MeasuredFile;
    std::string path;
    std::string measuredFile = {}; // the measured file a fitted file or plot is made from
};

// Two paths in the order given; at least one of them is written.
struct PathCollision {
    PlannedPath earlier;
    PlannedPath later;
};

// The first path that is the same file as a path before it in `paths`, where either is
// written. Measured files may be the same file as each other: such aliases are only read.
[[nodiscard]] std::optional<PathCollision> FirstCollision(const std::vector<PlannedPath>& paths);

// "the summary "S" and the measured file "M" are the same file"; for two outputs of one
// kind made from two measured files, ""A" and "B" would both write NAME".
[[nodiscard]] std::string CollisionText(const PathCollision& collision);

} // namespace tavrel::cli
