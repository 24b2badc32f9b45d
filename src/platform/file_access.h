// File reads and writes with the guarantees a lab needs: a measured file is read while no
// other cooperating program holds it, and a result file is either written completely or not
// at all.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// What a reader still needs of the file after a piece.
enum class NeedOfBytes {
    All,          // every byte
    NonZeroBytes, // zero bytes change nothing: runs of them (a sparse file's holes) may be skipped
    None,         // the outcome is known
};

// Reads `fileName` (used exactly as given) in pieces of at most 64 KiB with exclusive access
// (an advisory lock on POSIX, a sharing mode of none on Windows), handing each to `take`
// until it needs no more or the file ends. A file another program holds is waited for, at
// most kLongestHeldFileWait. Missing, a directory, unreadable, still held after that wait,
// or going on beyond its ReadingBound: "Unable to open file ...". Readers within this
// process share the access, so one file under two names can be read at once. Throws
// RunStopped, before the next piece or during the wait, once a stop is requested.
void ReadInPieces(const std::string& fileName,
                  const std::function<NeedOfBytes(std::string_view)>& take);

// Replaces `fileName` by `bytes`: the bytes go to a temporary file in the same directory,
// are flushed to the disk, and only then renamed over the target, so a failure leaves no
// partial file and an earlier file of that name intact. A symlink stays and the file it
// names gets the new bytes (the temporary then lies beside that file); an existing file
// keeps its permission bits. A hard link is not followed: the name gets a new file.
// Failures: "Unable to create file ..." when the file cannot be created or put in place,
// "Stream write error" when the bytes cannot all be written.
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

// A file too long to build in memory (one row per file of a batch), replaced like the others:
// its bytes are appended under a temporary name beside it, and only Finish, once all are
// written and flushed, puts it in place. Until then the earlier file stays as it was, and a
// stream that is never finished (a failed or interrupted batch) removes its bytes.
class StagedStream {
public:
    // "Unable to create file ..." as for ReplaceFileContents.
    explicit StagedStream(const std::string& fileName);
    StagedStream(const StagedStream&) = delete;
    StagedStream& operator=(const StagedStream&) = delete;
    ~StagedStream();

    // A write that fails is told by Finish.
    void Append(std::string_view bytes);
    // "Stream write error" when a byte could not be written or flushed (the bytes are then
    // removed), "Unable to create file ..." when it cannot be put in place.
    void Finish();

private:
    void WritePending();

    // The staged file, open for writing: a descriptor on POSIX, a HANDLE on Windows; -1, the
    // invalid value of both, once closed.
    std::intptr_t file_ = -1;
    StagedFile staged_;
    std::string pending_;
    bool failed_ = false;
};

// Flushes the file systems holding `folders` ("" is the current directory), one flush each
// for every file written there. A folder that may be written but not read is reached
// through an unnamed file made in it. "Stream write error" when the system reports a failed
// write since the FolderFlush was made or since its last flush. Where the system has no such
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

// A text that is equal for two names exactly when both reach one existing file, through
// symlinks as writing does: device and inode on POSIX, volume and file index on Windows.
// Nothing when the name reaches no file (missing, or a folder on the way cannot be entered).
[[nodiscard]] std::optional<std::string> FileIdentity(const std::string& fileName);

// The form under which two names denote the same file on this system: the name itself on
// POSIX, upper-cased on Windows, whose file systems ignore case ("B.txt" is "b.TXT").
[[nodiscard]] std::string FileNameKey(std::string_view fileName);

} // namespace tavrel
