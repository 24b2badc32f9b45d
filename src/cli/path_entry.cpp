#include "path_entry.h"

#include "file_access.h"
#include "utf8_path.h"

#include <filesystem>
#include <iterator>
#include <system_error>

namespace tavrel::cli {

namespace {

namespace fs = std::filesystem;

// The path made of the first `count` parts of `parts`; "." for none.
fs::path Prefix(const std::vector<fs::path>& parts, std::size_t count)
{
    fs::path prefix;
    for (std::size_t i = 0; i < count; ++i) {
        prefix /= parts[i];
    }
    return prefix.empty() ? fs::path(".") : prefix;
}

} // namespace

std::optional<PathEntry> EntryOf(const std::string& path, FolderIdentities& folders)
{
    const fs::path whole = PathFromUtf8(path);
    const std::vector<fs::path> parts(whole.begin(), whole.end());
    if (parts.empty()) {
        return std::nullopt;
    }
    // The entry itself may exist or not: its folder is searched from the entry's parent up.
    const fs::path root = whole.root_path();
    const auto rootParts = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
    for (std::size_t count = parts.size() - 1;; --count) {
        if (count >= rootParts) {
            const std::string folder = Utf8FromPath(Prefix(parts, count));
            const auto [known, added] = folders.try_emplace(folder);
            if (added) {
                known->second = FileIdentity(folder);
            }
            if (const auto& identity = known->second) {
                fs::path below;
                for (std::size_t i = count; i < parts.size(); ++i) {
                    below /= parts[i];
                }
                PathEntry entry{folder, *identity, {}};
                for (const fs::path& name : below.lexically_normal()) {
                    if (!name.empty() && name != ".") {
                        entry.rest.push_back(Utf8FromPath(name));
                    }
                }
                return entry;
            }
        }
        if (count == 0 || count <= rootParts) {
            return std::nullopt;
        }
    }
}

} // namespace tavrel::cli
