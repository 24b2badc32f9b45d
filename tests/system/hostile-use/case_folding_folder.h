// A folder whose file system takes names that differ in case for one, mounted for a test
// where this machine offers one: tmpfs with casefold (Linux 6.13 and later, built with
// Unicode support), a case-folding ext4 folder, exFAT (the kernel's or through FUSE) or vfat,
// the last three on a loop device. Each needs root. Unmounted and removed when the object
// ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::testing {

class CaseFoldingFolder {
public:
    // Mounts below `scratch`, an empty folder of the caller's.
    explicit CaseFoldingFolder(const std::filesystem::path& scratch);
    CaseFoldingFolder(const CaseFoldingFolder&) = delete;
    CaseFoldingFolder& operator=(const CaseFoldingFolder&) = delete;
    ~CaseFoldingFolder();

    // The folder, when one could be made.
    [[nodiscard]] const std::optional<std::filesystem::path>& Path() const { return folder_; }
    // Why none could be made, one reason for each kind tried.
    [[nodiscard]] const std::string& WhyNone() const { return whyNone_; }

private:
    bool TryTmpfs();
    bool TryExt4();
    // A file system made in an image file and mounted through a loop device: `format` is
    // its mkfs command (empty when missing), the image's name to follow.
    bool TryLoopImage(const char* kind, const std::vector<std::string>& format,
                      const std::string& type, const std::string& options);
    bool Mount(const std::vector<std::string>& command, const char* kind);
    void Note(const std::string& kind, const std::string& reason);

    std::filesystem::path mountPoint_;
    std::filesystem::path image_;
    std::optional<std::filesystem::path> folder_;
    bool mounted_ = false;
    std::string whyNone_;
};

} // namespace tavrel::testing
