// Windows gives exclusive access directly: a file opened with a sharing mode of none cannot
// be opened by anyone else until it is closed, and an open by us fails while anyone else
// holds it. Names arrive as UTF-8 and go to the wide API as UTF-16, so any name the file
// system can hold works, whatever the ANSI code page.
#include "file_access.h"

#include "exclusive_read_windows.h"
#include "held_file_wait.h"
#include "reading_bound.h"
#include "run_error.h"
#include "stop_request.h"
#include "utf16_windows.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace tavrel {

namespace {

// Owns a handle from CreateFileW.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    [[nodiscard]] HANDLE get() const { return handle_; }
    [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now and reports whether the close itself succeeded.
    bool close()
    {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit count: larger texts go in pieces.
        const DWORD piece =
            bytes.size() > 0x40000000U ? 0x40000000U : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// The folder part of a name, separator included: "C:" for the drive-relative "C:name".
std::string DirectoryOf(const std::string& fileName)
{
    const auto end = fileName.find_last_of("\\/:");
    return end == std::string::npos ? std::string() : fileName.substr(0, end + 1);
}

// A name no other writer in this folder uses: the process id tells processes apart, the
// counter the files of one process; CREATE_NEW catches a leftover of an earlier run.
std::string TemporaryNameBeside(const std::string& fileName, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    char suffix[40];
    std::snprintf(suffix, sizeof suffix, ".tavrel-%lx-%x-%x", GetCurrentProcessId(),
                  counter.fetch_add(1), attempt);
    return DirectoryOf(fileName) + suffix;
}

// Whether no other program holds the file `name` (it can be opened with a sharing mode of
// none), waiting a while for one that does. Throws RunStopped when a stop is requested
// meanwhile.
bool FreeOfOtherHolders(const std::wstring& name)
{
    return TakeWhenFree([&name] {
        const Handle file(CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) {
            return HoldAttempt::Taken;
        }
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
                   ? HoldAttempt::Held
                   : HoldAttempt::Refused;
    });
}

} // namespace

void ReadInPieces(const std::string& fileName,
                  const std::function<NeedOfBytes(std::string_view)>& take)
{
    const auto name = WideFromUtf8(fileName);
    if (!name) {
        throw UnableToOpen(fileName);
    }
    const ExclusiveRead file(*name);
    if (!file.Opened()) {
        throw UnableToOpen(fileName);
    }
    // Every byte is read, holes of a sparse file included: NTFS reads them as zeros cheaply,
    // and measured files are not sparse.
    const std::optional<std::uint64_t> size = file.Size();
    if (!size) {
        throw UnableToOpen(fileName);
    }
    const std::uint64_t bound = ReadingBound(*size);
    std::array<char, 65536> buffer{};
    std::uint64_t offset = 0;
    NeedOfBytes need = NeedOfBytes::All;
    while (need != NeedOfBytes::None) {
        ThrowIfStopRequested();
        const std::optional<std::size_t> count = file.ReadAt(offset, buffer.data(), buffer.size());
        if (!count) {
            throw UnableToOpen(fileName);
        }
        if (*count == 0) {
            return;
        }
        offset += *count;
        if (offset > bound) {
            throw UnableToOpen(fileName);
        }
        need = take(std::string_view(buffer.data(), *count));
    }
}

std::optional<std::string> FileIdentity(const std::string& fileName)
{
    const auto name = WideFromUtf8(fileName);
    const std::optional<FileId> id = name ? FileIdByName(*name) : std::nullopt;
    if (!id) {
        return std::nullopt;
    }
    return std::to_string(id->volume) + ':' + std::to_string(id->index);
}

namespace {

// An empty temporary file for the new bytes of `fileName`, open for writing, beside it.
struct Temporary {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::string name;
};

Temporary CreateBeside(const std::string& fileName)
{
    const auto name = WideFromUtf8(fileName);
    if (!name) {
        throw UnableToCreate(fileName);
    }
    // The target may not be replaced while another program holds it, nor be a folder; a
    // read-only file cannot be overwritten, so it is not replaced either.
    const DWORD attributes = GetFileAttributesW(name->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0 ||
            !FreeOfOtherHolders(*name)) {
            throw UnableToCreate(fileName);
        }
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        std::string temporaryName = TemporaryNameBeside(fileName, attempt);
        const auto wideTemporary = WideFromUtf8(temporaryName);
        if (!wideTemporary) {
            break;
        }
        const HANDLE created = CreateFileW(wideTemporary->c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            return {.file = created, .name = std::move(temporaryName)};
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    throw UnableToCreate(fileName);
}

void DeleteTemporary(const std::string& temporaryName) noexcept
{
    if (const auto temporary = WideFromUtf8(temporaryName)) {
        DeleteFileW(temporary->c_str());
    }
}

// A name that is a device or a pipe ("NUL", "CON", \\.\pipe\name), open for writing; the
// invalid handle for a file on a disk or a name that cannot be opened so, which are replaced
// the ordinary way (and refused there when held or read-only).
HANDLE OpenedIfStream(const std::string& fileName)
{
    const auto name = WideFromUtf8(fileName);
    if (!name) {
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE opened =
        CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        return opened;
    }
    const DWORD type = GetFileType(opened);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        return opened;
    }
    CloseHandle(opened);
    return INVALID_HANDLE_VALUE;
}

// A stream is held open from when it is staged: a pipe's instance, once connected, is ours.
StagedFile::Place StreamPlace(HANDLE stream, const std::string& fileName)
{
    StagedFile::Place place;
    place.stream = true;
    place.target = fileName;
    place.handle = reinterpret_cast<std::intptr_t>(stream);
    return place;
}

StagedFile::Place FilePlace(std::string temporaryName, const std::string& fileName)
{
    StagedFile::Place place;
    place.temporary = std::move(temporaryName);
    place.target = fileName;
    return place;
}

// The new bytes of `fileName` under a temporary name in the same folder, flushed to the
// disk; the name is returned. Nothing is left behind on failure. Windows has no flush of a
// whole file system short of administrator rights, so every file is flushed on its own. A
// device or pipe keeps the bytes until they are put in place.
StagedFile::Place WriteBeside(const std::string& fileName, std::string_view bytes)
{
    if (const HANDLE stream = OpenedIfStream(fileName); stream != INVALID_HANDLE_VALUE) {
        StagedFile::Place place = StreamPlace(stream, fileName);
        place.bytes = bytes;
        return place;
    }
    const Temporary created = CreateBeside(fileName);
    Handle temporary(created.file);
    const bool written = WriteAll(temporary.get(), bytes) && FlushFileBuffers(temporary.get());
    if (!temporary.close() || !written) {
        DeleteTemporary(created.name);
        throw FitError(kStreamWriteError);
    }
    return FilePlace(created.name, fileName);
}

} // namespace

void StagedFile::PutInPlace()
{
    const Place place = std::exchange(place_, {});
    if (place.stream) {
        Handle stream(reinterpret_cast<HANDLE>(place.handle));
        if (!WriteAll(stream.get(), place.bytes)) {
            throw FitError(kStreamWriteError);
        }
        return;
    }
    const auto temporary = WideFromUtf8(place.temporary);
    const auto target = WideFromUtf8(place.target);
    // Replaces in one step within the folder; write-through returns only once the new name
    // is on the disk. It fails, and the earlier file stays, while another program holds the
    // target: a holder that came since the file was staged is waited for as at staging.
    bool replaced = false;
    try {
        replaced = TakeWhenFree([&] {
            if (MoveFileExW(temporary->c_str(), target->c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                return HoldAttempt::Taken;
            }
            const DWORD error = GetLastError();
            return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
                       ? HoldAttempt::Held
                       : HoldAttempt::Refused;
        });
    } catch (const RunStopped&) {
        DeleteFileW(temporary->c_str());
        throw;
    }
    if (!replaced) {
        DeleteFileW(temporary->c_str());
        throw UnableToCreate(fileName_);
    }
}

void StagedFile::Discard() noexcept
{
    const Place place = std::exchange(place_, {});
    if (place.stream && place.handle != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(place.handle));
    }
    if (!place.temporary.empty()) {
        DeleteTemporary(place.temporary);
    }
}

void ReplaceFileContents(const std::string& fileName, std::string_view bytes)
{
    StagedFile(WriteBeside(fileName, bytes), fileName).PutInPlace();
}

StagedFile StageFileContents(const std::string& fileName, std::string_view bytes)
{
    return {WriteBeside(fileName, bytes), fileName};
}

StagedStream::StagedStream(const std::string& fileName)
{
    if (const HANDLE stream = OpenedIfStream(fileName); stream != INVALID_HANDLE_VALUE) {
        staged_ = StagedFile(StreamPlace(stream, fileName), fileName); // written whole by Finish
        return;
    }
    Temporary created = CreateBeside(fileName);
    file_ = reinterpret_cast<std::intptr_t>(created.file);
    staged_ = StagedFile(FilePlace(std::move(created.name), fileName), fileName);
}

StagedStream::~StagedStream()
{
    if (file_ != -1) {
        CloseHandle(reinterpret_cast<HANDLE>(file_));
    }
}

void StagedStream::WritePending()
{
    failed_ = failed_ || !WriteAll(reinterpret_cast<HANDLE>(file_), pending_);
    pending_.clear();
}

void StagedStream::Finish()
{
    if (staged_.IsStream()) {
        staged_.PutInPlace();
        return;
    }
    WritePending();
    const auto file = reinterpret_cast<HANDLE>(std::exchange(file_, -1));
    const bool flushed = !failed_ && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    if (!flushed || !closed) {
        throw FitError(kStreamWriteError); // the staged bytes go with the stream
    }
    // The flush may take seconds: a stop asked for meanwhile still keeps the earlier file.
    ThrowIfStopRequested();
    staged_.PutInPlace();
}

namespace {

// The name by which the C runtime's narrow functions (a library's fopen) reach the existing
// file `name`: they read names in the ANSI code page, so a name beyond ASCII is handed over
// in its short 8.3 form. Nothing where the volume keeps no short name.
std::optional<std::string> NarrowName(const std::string& name)
{
    const auto ascii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(name)) {
        return name;
    }
    const auto wide = WideFromUtf8(name);
    const DWORD size = wide ? GetShortPathNameW(wide->c_str(), nullptr, 0) : 0;
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring shortName(size, L'\0');
    const DWORD length = GetShortPathNameW(wide->c_str(), shortName.data(), size);
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    shortName.resize(length);
    std::string narrow = Utf8FromWide(shortName);
    return ascii(narrow) ? std::optional(std::move(narrow)) : std::nullopt;
}

} // namespace

StagedNamedFile::StagedNamedFile(const std::string& fileName)
{
    if (const HANDLE stream = OpenedIfStream(fileName); stream != INVALID_HANDLE_VALUE) {
        CloseHandle(stream);
        throw UnableToCreate(fileName); // a library that seeks cannot write into a stream
    }
    // Closed at once: the library opens it by name, and a handle without sharing would keep
    // it out.
    Temporary created = CreateBeside(fileName);
    CloseHandle(created.file);
    std::optional<std::string> narrow = NarrowName(created.name);
    staged_ = StagedFile(FilePlace(std::move(created.name), fileName), fileName);
    if (!narrow) {
        throw UnableToCreate(fileName); // the staged temporary goes with `staged_`
    }
    temporaryName_ = std::move(*narrow);
}

StagedNamedFile::~StagedNamedFile() = default;

void StagedNamedFile::Finish()
{
    const auto name = WideFromUtf8(temporaryName_);
    Handle file(name ? CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr)
                     : INVALID_HANDLE_VALUE);
    const bool flushed = file.get() != INVALID_HANDLE_VALUE && FlushFileBuffers(file.get());
    if (!file.close() || !flushed) {
        throw FitError(kStreamWriteError); // the staged bytes go with the StagedFile
    }
    ThrowIfStopRequested();
    staged_.PutInPlace();
}

// Each staged file was flushed when it was written: nothing is left to flush for a group.
FolderFlush::FolderFlush(const std::vector<std::string>& /*folders*/) {}

FolderFlush::~FolderFlush() = default;

void FolderFlush::Flush() {}

// Each temporary is removed by the clean-up a stop request runs: a console control handler
// runs on a thread of its own, not in the middle of another's work.
void RemoveStagedFilesNow() noexcept {}

} // namespace tavrel
