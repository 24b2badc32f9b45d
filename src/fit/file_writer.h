// Where a run's files go. The run only builds names and bytes; the front end decides how
// they reach the disk: the window replaces each file at once, a batch stages them and puts
// them in place after one flush for many files.
#pragma once

#include "file_access.h"
#include "utf8_path.h"

#include <filesystem>
#include <string_view>

namespace tavrel {

class FileWriter {
public:
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    virtual ~FileWriter() = default;

    // Writes `bytes` as the whole file `path`, or throws the FitError of the failure.
    virtual void write(const std::filesystem::path& path, std::string_view bytes) = 0;
};

// Each file replaced completely or not at all, flushed on its own.
class AtomicReplace final : public FileWriter {
public:
    void write(const std::filesystem::path& path, std::string_view bytes) override
    {
        ReplaceFileContents(Utf8FromPath(path), bytes);
    }
};

} // namespace tavrel
