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

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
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

// The new bytes of `fileName` under a temporary name in the same folder, flushed to the
// disk; the name is returned. Nothing is left behind on failure. Windows has no flush of a
// whole file system short of administrator rights, so every file is flushed on its own.
std::string WriteBeside(const std::string& fileName, std::string_view bytes)
{
    const Temporary created = CreateBeside(fileName);
    Handle temporary(created.file);
    const bool written = WriteAll(temporary.get(), bytes) && FlushFileBuffers(temporary.get());
    if (!temporary.close() || !written) {
        DeleteTemporary(created.name);
        throw FitError(kStreamWriteError);
    }
    return created.name;
}

} // namespace

void StagedFile::PutInPlace()
{
    const std::string temporaryName = std::exchange(temporaryName_, {});
    const auto temporary = WideFromUtf8(temporaryName);
    const auto target = WideFromUtf8(fileName_);
    // Replaces in one step within the folder; write-through returns only once the new name
    // is on the disk. It fails, and the earlier file stays, while another program holds the
    // target.
    if (!MoveFileExW(temporary->c_str(), target->c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary->c_str());
        throw UnableToCreate(fileName_);
    }
}

void StagedFile::Discard() noexcept
{
    if (!temporaryName_.empty()) {
        DeleteTemporary(temporaryName_);
        temporaryName_.clear();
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

StagedStream::StagedStream(const std::string& fileName) : staged_({}, fileName)
{
    Temporary created = CreateBeside(fileName);
    file_ = reinterpret_cast<std::intptr_t>(created.file);
    staged_ = StagedFile(std::move(created.name), fileName);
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
    WritePending();
    const auto file = reinterpret_cast<HANDLE>(std::exchange(file_, -1));
    const bool flushed = !failed_ && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    if (!flushed || !closed) {
        throw FitError(kStreamWriteError); // the staged bytes go with the stream
    }
    staged_.PutInPlace();
}

// Each staged file was flushed when it was written: nothing is left to flush for a group.
FolderFlush::FolderFlush(const std::vector<std::string>& /*folders*/) {}

FolderFlush::~FolderFlush() = default;

void FolderFlush::Flush() {}

std::string FileNameKey(std::string_view fileName)
{
    // NTFS and FAT compare names without regard to case, by upper-casing each UTF-16 unit
    // with a fixed table; the invariant locale's simple upper case is that table for every
    // letter a lab's file names hold.
    const auto wide = WideFromUtf8(fileName);
    if (!wide || wide->empty()) {
        return std::string(fileName);
    }
    std::wstring upper(wide->size(), L'\0');
    const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide->c_str(),
                                     static_cast<int>(wide->size()), upper.data(),
                                     static_cast<int>(upper.size()), nullptr, nullptr, 0);
    if (length <= 0) {
        return std::string(fileName);
    }
    upper.resize(static_cast<std::size_t>(length));
    return Utf8FromWide(upper);
}

} // namespace tavrel
