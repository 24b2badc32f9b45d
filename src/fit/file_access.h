// Whole-file reads and writes with the guarantees a lab needs: a measured file is read in
// one go while no other cooperating program holds it, and a result file is either written
// completely or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// Reads every byte of `fileName` (used exactly as given) under an exclusive advisory lock.
// Missing, a directory, unreadable or locked by another program: "Unable to open file ...".
[[nodiscard]] std::string ReadWholeFile(const std::string& fileName);

// Replaces `fileName` by `bytes`: the bytes go to a temporary file in the same directory,
// are flushed to the disk, and only then renamed over the target, so a failure leaves no
// partial file and an earlier file of that name intact. Failures: "Unable to create file
// ..." when the file cannot be created or put in place, "Stream write error" when the
// bytes cannot all be written.
void ReplaceFileContents(const std::string& fileName, std::string_view bytes);

// ReplaceFileContents in steps, for many files at once: each file is staged (written under a
// temporary name beside it, with the same checks and messages), then one FolderFlush puts
// all staged bytes on the disk, and only then each file is put in place. A flush per batch
// of files instead of one per file, with the same guarantee for each. Staged bytes that are
// never put in place are removed when the StagedFile goes, so no path can leave them behind.
class StagedFile {
public:
    StagedFile(std::string temporaryName, std::string fileName);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Renames the staged bytes over the target: "Unable to create file ..." when that fails
    // (the staged bytes are removed).
    void PutInPlace();

private:
    void Discard() noexcept;

    std::string temporaryName_; // empty once put in place or discarded
    std::string fileName_;
};

[[nodiscard]] StagedFile StageFileContents(const std::string& fileName, std::string_view bytes);

// Flushes the file systems holding `folders` ("" is the current directory), one flush each
// for every file written there. "Stream write error" when the system reports a failed write
// since the FolderFlush was made or since its last flush. Where the system has no such
// flush (Windows), each file is flushed as it is staged and this does nothing.
class FolderFlush {
public:
    explicit FolderFlush(const std::vector<std::string>& folders);
    FolderFlush(const FolderFlush&) = delete;
    FolderFlush& operator=(const FolderFlush&) = delete;
    ~FolderFlush();

    void Flush();

private:
    std::vector<int> folders_;
};

// The form under which two names denote the same file on this system: the name itself on
// POSIX, upper-cased on Windows, whose file systems ignore case ("B.txt" is "b.TXT").
[[nodiscard]] std::string FileNameKey(std::string_view fileName);

} // namespace tavrel
