// A measured file open for reading with a sharing mode of none: no other program can open
// it while this process reads it, and it is refused while another program has it open. Two
// names for one file (the same name twice, a hard link, another spelling) are one file, and
// a batch reading both at once must not find the file held by itself: the process keeps one
// handle per file and every reader here reads through it.
#pragma once

#include "held_file_wait.h"

#include <chrono>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tavrel {

// What tells one file from another on Windows: the volume's serial number and the file's
// index on it.
struct FileId {
    std::uint32_t volume = 0;
    std::uint64_t index = 0;
    auto operator<=>(const FileId&) const = default;
};

// The identity of the file or folder `name` (UTF-16) stands for, also while another program
// holds it; nothing when it is missing or cannot be reached.
[[nodiscard]] std::optional<FileId> FileIdByName(const std::wstring& name);

class ExclusiveRead {
public:
    // Opens the file named `name` (UTF-16) or joins this process's handle of it. While
    // another program holds the file it is waited for, at most `longestWait`. `Opened()` is
    // false when the file is missing, a folder or a device, or still held by then. Throws
    // RunStopped when a stop is requested meanwhile.
    explicit ExclusiveRead(const std::wstring& name,
                           std::chrono::milliseconds longestWait = kLongestHeldFileWait);
    ExclusiveRead(const ExclusiveRead&) = delete;
    ExclusiveRead& operator=(const ExclusiveRead&) = delete;
    // The last reader within the process closes the handle.
    ~ExclusiveRead();

    [[nodiscard]] bool Opened() const { return file_ != nullptr; }

    // The size the file reports, nothing when it cannot tell.
    [[nodiscard]] std::optional<std::uint64_t> Size() const;

    // Up to `size` bytes from `offset` into `buffer`: the count, 0 at the end of the file,
    // nothing when the read fails. Each read names its offset, so readers sharing the handle
    // on several threads do not move each other's place.
    [[nodiscard]] std::optional<std::size_t> ReadAt(std::uint64_t offset, char* buffer,
                                                    std::size_t size) const;

private:
    void* file_ = nullptr; // the process's shared handle, closed by its last reader
    FileId id_;
};

} // namespace tavrel
