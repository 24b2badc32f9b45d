// The workbench's project file (.tavrel): a series saved whole, so that it reopens on another
// machine to the same fit. It keeps each specimen's bytes as they were read, with their
// SHA-256, and every input its fit takes; docs/project-format.md describes it field by field.
#pragma once

#include "series.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::workbench {

// What the window restores beyond the series.
struct ProjectView {
    std::optional<std::size_t> selected; // the specimen shown; none: none is
};

struct Project {
    Series series;
    ProjectView view;
};

// The only error ReadProject throws: its message says, in plain English, which field of the
// file is wrong (its JSON path, and the specimen it belongs to) and why.
class ProjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A project opened, and what the user should know about how: a newer version's fields left
// unread, a source file that changed since, a project altered after it was saved.
struct ProjectOpened {
    Project project;
    std::vector<std::string> statements;
};

// The bytes of a specimen's origin file as they are now; none when it cannot be read (gone,
// or on another machine). It must not throw: ReadProject throws nothing but ProjectError.
using CurrentBytes = std::function<std::optional<std::string>(const std::string& origin)>;

inline constexpr std::string_view kProjectFormat = "tavrel-project";
inline constexpr int kProjectVersion = 1;

// The project as a JSON document, UTF-8, ending in a newline. Numbers are written so that
// they read back as the same doubles. Throws ProjectError when a name, origin, column or
// sheet is not UTF-8 (the window's never are).
[[nodiscard]] std::string ProjectText(const Project& project);

// Reads a project written by ProjectText or by hand. Throws ProjectError for anything that is
// not a project this version can fit as it was saved; never anything else.
[[nodiscard]] ProjectOpened ReadProject(std::string_view text, const CurrentBytes& currentBytes);

// The bytes of `origin` on the disk now, read with the platform's exclusive access; none when
// it cannot be read, or while a stop is requested. The CurrentBytes of a window that opens
// projects from the disk.
[[nodiscard]] std::optional<std::string> OriginBytesOnDisk(const std::string& origin);

} // namespace tavrel::workbench
