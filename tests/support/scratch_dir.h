// A fresh private directory under the system's temporary directory, removed with its
// contents when the object ends. By default it is also the current directory meanwhile:
// a fit run writes its fitted file into the current directory.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::testing {

class ScratchDir {
public:
    enum class Cwd { Enter, Stay };

    explicit ScratchDir(Cwd cwd = Cwd::Enter);
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

    // Writes `bytes` to `name` inside the directory and returns the full path.
    std::string Write(const std::string& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_; // empty when the directory was not entered
};

// Every temporary a run stages (".tavrel-" and random characters) found under `root`, by
// path: a run that ended must have left none.
[[nodiscard]] std::vector<std::string> TemporariesUnder(const std::filesystem::path& root = ".");

// The ten measured values of the worked example: 100 h, 25 °C, NaCl fit to 0.500.
inline constexpr std::string_view kWorkedExample =
    "0.044\n0.081\n0.158\n0.276\n0.425\n0.585\n0.730\n0.841\n0.913\n0.948\n";

} // namespace tavrel::testing
