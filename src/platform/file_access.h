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
// names gets the new bytes (the temporary then lies beside that file), but only a link the
// system would let be followed: one in a sticky folder that anyone may write is followed only
// when it belongs to this user or to the folder's owner. An existing file keeps its
// permission bits (setuid and setgid excepted) and, where allowed, its owner and group; a file
// of another user reached through a link is replaced only if its owner and group can be kept.
// A hard link is not followed: the name gets a new file. A name that is not a file on the
// disk (a terminal, /dev/null, a FIFO, /dev/stdout, /dev/fd/N) is written into as it is,
// never replaced; a directory or block device is refused.
// Failures: "Unable to create file ..." when the file cannot be created or put in place,
// "Stream write error" when the bytes cannot all be written.
void ReplaceFileContents(const std::string& fileName, std::string_view bytes);

// ReplaceFileContents in steps, for many files at once: each file is staged (written under a
// temporary name beside it, with the same checks and messages), then one FolderFlush puts
// all staged bytes on the disk, and only then each file is put in place. A flush per batch
// of files instead of one per file, with the same guarantee for each. Staged bytes that are
// never put in place are removed when the StagedFile goes, so no path can leave them behind.
// A file staged for a name that is a stream keeps its bytes until it is put in place.
class StagedFile {
public:
    // Where the staged bytes wait and where they go, as the system names them.
    struct Place {
        // POSIX: the folder's descriptor, kept open for the process's life, in which
        // `temporary` and `target` are names; -1 on Windows, where both are whole names.
        std::intptr_t folder = -1;
        std::string temporary; // empty for a stream
        std::string target;    // the file replaced, or the stream written into
        bool stream = false;
        std::string bytes;         // a stream's bytes, written when put in place
        std::intptr_t handle = -1; // Windows: the stream, open since it was staged
        int slot = -1;             // the temporary's entry for RemoveStagedFilesNow
    };

    StagedFile() = default;
    StagedFile(Place place, std::string fileName);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Renames the staged bytes over the target, or writes them into a stream: "Unable to
    // create file ..." when that fails (the staged bytes are removed), "Stream write error"
    // when a stream takes not all of them.
    void PutInPlace();

    // A stream gathers its bytes here until it is put in place.
    void AppendToStream(std::string_view bytes) { place_.bytes += bytes; }
    [[nodiscard]] bool IsStream() const { return place_.stream; }

private:
    void Discard() noexcept;

    Place place_; // nothing to put in place once put in place or discarded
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

    // A write that fails is told by Finish. A stream (a FIFO, /dev/stdout) gets all the
    // bytes at once from Finish: it too shows the whole file or nothing.
    void Append(std::string_view bytes);
    // "Stream write error" when a byte could not be written or flushed (the bytes are then
    // removed), "Unable to create file ..." when it cannot be put in place, RunStopped when a
    // stop was requested before it was put in place (the earlier file stays).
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

// A file that a library writes itself, opening it by name (the workbook writer, which seeks
// back into what it wrote): StagedStream's guarantees, with the temporary's name handed out
// for the library to write. Only a file on a disk can be written so: a stream (a FIFO,
// /dev/stdout) is refused with "Unable to create file ...".
class StagedNamedFile {
public:
    // "Unable to create file ..." as for ReplaceFileContents.
    explicit StagedNamedFile(const std::string& fileName);
    StagedNamedFile(const StagedNamedFile&) = delete;
    StagedNamedFile& operator=(const StagedNamedFile&) = delete;
    ~StagedNamedFile();

    // The temporary's name, beside the target, as the C library's fopen takes it (on Windows
    // in the ANSI code page: a name beyond ASCII in its short form, and refused with "Unable
    // to create file ..." where the volume keeps none).
    [[nodiscard]] const std::string& TemporaryName() const { return temporaryName_; }

    // Once the library has written and closed the temporary: "Stream write error" when it
    // cannot be flushed (the bytes are then removed), "Unable to create file ..." when it
    // cannot be put in place, RunStopped when a stop was requested meanwhile.
    void Finish();

private:
    // POSIX: the temporary, open to flush what the library wrote through its own descriptor;
    // -1 once closed, and always on Windows, where the temporary is reopened to be flushed.
    std::intptr_t file_ = -1;
    std::string temporaryName_;
    StagedFile staged_;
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

// What writing through `fileName` creates when it is a dangling symbolic link: the name its
// chain of links finally reaches, followed as writing follows them (on POSIX by the same walk
// that opens outputs, planted-link rule and all). Nothing when it is not a dangling link, or
// when writing may not follow it.
[[nodiscard]] std::optional<std::string> DanglingLinkEnd(const std::string& fileName);

// Removes every temporary file staged and not yet put in place or discarded, and nothing
// else: async-signal-safe, for a signal handler about to end the process. Nothing on Windows,
// where a stop request runs on a thread of its own and the ordinary clean-up removes them.
void RemoveStagedFilesNow() noexcept;

} // namespace tavrel
