#include "case_folding_folder.h"

#include "file_bytes.h"
#include "run_process.h"

#include <unistd.h>

#include <system_error>
#include <vector>

namespace tavrel::testing {

namespace {

namespace fs = std::filesystem;

// The first of `candidates` that exists; empty when none does.
std::string Tool(std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates) {
        if (fs::exists(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The first line a command printed to its error stream, for the reason of a skip.
std::string FirstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

// Whether "A" and "a" reach one entry in `folder`, tried with an entry that is then removed.
bool FoldsCase(const fs::path& folder)
{
    std::error_code error;
    fs::create_directory(folder / "probe-a", error);
    const bool folds = !error && fs::exists(folder / "PROBE-A", error);
    fs::remove(folder / "probe-a", error);
    return folds;
}

} // namespace

CaseFoldingFolder::CaseFoldingFolder(const fs::path& scratch)
    : mountPoint_(scratch / "mount"), image_(scratch / "image")
{
    if (::geteuid() != 0) {
        whyNone_ = "mounting a case-folding file system needs root";
        return;
    }
    fs::create_directory(mountPoint_);
    // exFAT through FUSE, where the kernel has no exFAT of its own (exfat-fuse, exfatprogs).
    if (TryTmpfs() || TryExt4() ||
        TryLoopImage(
            "exFAT (exfatprogs, exfat-fuse)", {Tool({"/usr/sbin/mkfs.exfat", "/sbin/mkfs.exfat"})},
            Tool({"/usr/sbin/mount.exfat-fuse", "/sbin/mount.exfat-fuse"}).empty() ? "exfat"
                                                                                   : "exfat-fuse",
            "loop") ||
        TryLoopImage("vfat (dosfstools)", {Tool({"/usr/sbin/mkfs.vfat", "/sbin/mkfs.vfat"})},
                     "vfat", "loop,utf8")) {
        whyNone_.clear();
    }
}

CaseFoldingFolder::~CaseFoldingFolder()
{
    if (mounted_) {
        RunProcess({Tool({"/usr/bin/umount", "/bin/umount"}), "-l", mountPoint_.string()});
    }
    std::error_code ignored;
    fs::remove(image_, ignored);
    fs::remove(mountPoint_, ignored);
}

void CaseFoldingFolder::Note(const std::string& kind, const std::string& reason)
{
    whyNone_ += (whyNone_.empty() ? "" : "; ") + kind + ": " + reason;
}

bool CaseFoldingFolder::Mount(const std::vector<std::string>& command, const char* kind)
{
    const ProcessResult mount = RunProcess(command);
    if (mount.exitCode != 0) {
        // mount names the mount point first: the reason follows it.
        const std::string line = FirstLine(mount.err);
        const std::string point = mountPoint_.string() + ": ";
        const std::size_t at = line.find(point);
        Note(kind, at == std::string::npos ? line : line.substr(at + point.size()));
        return false;
    }
    mounted_ = true;
    return true;
}

bool CaseFoldingFolder::TryTmpfs()
{
    const std::string mount = Tool({"/usr/bin/mount", "/bin/mount"});
    if (!Mount({mount, "-t", "tmpfs", "-o", "casefold", "tmpfs", mountPoint_.string()},
               "tmpfs with casefold (Linux 6.13 or later built with Unicode support)")) {
        return false;
    }
    folder_ = mountPoint_;
    return true;
}

bool CaseFoldingFolder::TryExt4()
{
    const std::string mkfs = Tool({"/usr/sbin/mkfs.ext4", "/sbin/mkfs.ext4"});
    const std::string chattr = Tool({"/usr/bin/chattr", "/bin/chattr"});
    if (mkfs.empty() || chattr.empty()) {
        Note("ext4 with casefold", "mkfs.ext4 or chattr (e2fsprogs) is missing");
        return false;
    }
    const ProcessResult made =
        RunProcess({mkfs, "-q", "-F", "-O", "casefold", image_.string(), "8M"});
    if (made.exitCode != 0) {
        Note("ext4 with casefold", FirstLine(made.err));
        return false;
    }
    if (!Mount({Tool({"/usr/bin/mount", "/bin/mount"}), "-o", "loop", image_.string(),
                mountPoint_.string()},
               "ext4 with casefold")) {
        return false;
    }
    const fs::path folder = mountPoint_ / "folded";
    fs::create_directory(folder);
    const ProcessResult flagged = RunProcess({chattr, "+F", folder.string()});
    if (flagged.exitCode != 0 || !FoldsCase(folder)) {
        Note("ext4 with casefold", "chattr +F: " + FirstLine(flagged.err));
        return false;
    }
    folder_ = folder;
    return true;
}

bool CaseFoldingFolder::TryLoopImage(const char* kind, const std::vector<std::string>& format,
                                     const std::string& type, const std::string& options)
{
    if (mounted_) {
        RunProcess({Tool({"/usr/bin/umount", "/bin/umount"}), "-l", mountPoint_.string()});
        mounted_ = false;
    }
    if (format.front().empty()) {
        Note(kind, "its mkfs is missing");
        return false;
    }
    std::error_code ignored;
    fs::remove(image_, ignored);
    WriteBytes(image_, "");
    fs::resize_file(image_, 16U << 20U);
    std::vector<std::string> command = format;
    command.push_back(image_.string());
    const ProcessResult made = RunProcess(command);
    if (made.exitCode != 0) {
        Note(kind, FirstLine(made.err));
        return false;
    }
    if (!Mount({Tool({"/usr/bin/mount", "/bin/mount"}), "-t", type, "-o", options, image_.string(),
                mountPoint_.string()},
               kind)) {
        return false;
    }
    if (!FoldsCase(mountPoint_)) {
        Note(kind, "mounted, but it told \"A\" from \"a\"");
        return false;
    }
    folder_ = mountPoint_;
    return true;
}

} // namespace tavrel::testing
