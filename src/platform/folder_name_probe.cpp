#include "folder_name_probe.h"

#include "utf8_path.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

namespace tavrel {

namespace {

namespace fs = std::filesystem;

// A name no one else uses, with lower-case letters and a precomposed "é" (U+00E9) at its end.
// cppcheck-suppress constParameter ; drawing a number advances the engine
std::string ProbeName(std::mt19937_64& random)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string name = ".tavrel-probe-";
    for (int i = 0; i < 16; ++i) {
        name += kDigits[random() % kDigits.size()];
    }
    return name + "-\xC3\xA9";
}

// The probe's name is random and was free a moment ago: another spelling that now reaches
// an entry reaches the probe. Identities are not compared, since FUSE file systems may give
// one file a new inode number for each name it is looked up by.
bool Reaches(const fs::path& spelling)
{
    std::error_code error;
    return fs::exists(spelling, error) && !error;
}

} // namespace

bool FolderTellsNamesApart(const std::string& folder)
{
    const fs::path base = folder.empty() ? fs::path(".") : PathFromUtf8(folder);
    std::random_device seed;
    std::mt19937_64 random(std::uint64_t{seed()} << 32U | seed());
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string name = ProbeName(random);
        // A folder, since creating one is exclusive with std::filesystem alone: it fails
        // when the name is taken, so nothing of anyone else is touched or removed.
        std::error_code error;
        if (!fs::create_directory(base / PathFromUtf8(name), error)) {
            if (error && error != std::errc::file_exists) {
                return false;
            }
            continue;
        }
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
            return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        });
        const std::string decomposed = name.substr(0, name.size() - 2) + "e\xCC\x81";
        const fs::path made = base / PathFromUtf8(name);
        const bool apart =
            !Reaches(base / PathFromUtf8(upper)) && !Reaches(base / PathFromUtf8(decomposed));
        fs::remove(made, error);
        return apart;
    }
    return false;
}

} // namespace tavrel
