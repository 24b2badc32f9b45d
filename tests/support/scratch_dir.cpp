#include "scratch_dir.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace tavrel::testing {

ScratchDir::ScratchDir(Cwd cwd)
{
    // create_directory reports whether it made the folder, so two tests running at once
    // never share one (what mkdtemp does, on every system).
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const auto candidate = base / ("tavrel-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
        }
    }
    if (path_.empty()) {
        throw std::runtime_error("cannot create a scratch directory");
    }
    if (cwd == Cwd::Enter) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    if (!previous_.empty()) {
        std::filesystem::current_path(previous_, ignored);
    }
    // A test may have taken its own rights away to provoke a write error.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& name, std::string_view bytes) const
{
    const auto file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
}

std::vector<std::string> TemporariesUnder(const std::filesystem::path& root)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().filename().string().starts_with(".tavrel-")) {
            names.push_back(entry.path().string());
        }
    }
    return names;
}

} // namespace tavrel::testing
