#include "private_home.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tavrel::testing {

namespace {

// Names the private home a process and its children run in.
constexpr const char* kMarker = "TAVREL_PRIVATE_HOME";

void Set(const char* variable, const std::filesystem::path& value)
{
    if (::setenv(variable, value.c_str(), 1) != 0) {
        throw std::runtime_error(std::string("cannot set ") + variable);
    }
}

// Creates `name` inside `root` and points `variable` at it.
void PointInto(const std::filesystem::path& root, const char* name, const char* variable)
{
    const std::filesystem::path folder = root / name;
    std::filesystem::create_directories(folder);
    Set(variable, folder);
}

} // namespace

PrivateHome::PrivateHome()
{
    const char* inherited = std::getenv(kMarker);
    if (inherited != nullptr && std::filesystem::is_directory(inherited)) {
        return;
    }
    const std::filesystem::path& root = root_.emplace(ScratchDir::Cwd::Stay).Path();
    PointInto(root, "home", "HOME");
    PointInto(root, "config", "XDG_CONFIG_HOME");
    PointInto(root, "data", "XDG_DATA_HOME");
    PointInto(root, "cache", "XDG_CACHE_HOME");
    PointInto(root, "runtime", "XDG_RUNTIME_DIR");
    // The runtime folder must be the user's alone, or Qt warns and picks one in /tmp.
    std::filesystem::permissions(root / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    Set(kMarker, root);
}

} // namespace tavrel::testing
