// Windows gives exclusive access directly: a file opened with a sharing mode of none cannot
// be opened by anyone else until it is closed, and an open by us fails while anyone else
// holds it. Names arrive as UTF-8 and go to the wide API as UTF-16, so any name the file
// system can hold works, whatever the ANSI code page.
#include "file_access.h"

#include "fit_error.h"
#include "utf16_windows.h"

#include <windows.h>

#include <atomic>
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

// Opens an existing file with no sharing; fails while another program holds it.
Handle OpenExclusive(const std::wstring& name, DWORD access)
{
    return Handle(CreateFileW(name.c_str(), access, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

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

} // namespace

std::string ReadWholeFile(const std::string& fileName)
{
    const auto name = WideFromUtf8(fileName);
    if (!name) {
        throw UnableToOpen(fileName);
    }
    // A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS, so it fails here too.
    const Handle file = OpenExclusive(*name, GENERIC_READ);
    // Devices (CON, NUL, COM1) and pipes are not measured files.
    if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK) {
        throw UnableToOpen(fileName);
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD count = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
            throw UnableToOpen(fileName);
        }
        if (count == 0) {
            return bytes;
        }
        bytes.append(buffer, count);
    }
}

namespace {

// The new bytes of `fileName` under a temporary name in the same folder, flushed to the
// disk; the name is returned. Nothing is left behind on failure. Windows has no flush of a
// whole file system short of administrator rights, so every file is flushed on its own.
std::string WriteBeside(const std::string& fileName, std::string_view bytes)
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
            !OpenExclusive(*name, GENERIC_READ).valid()) {
            throw UnableToCreate(fileName);
        }
    }

    std::string temporaryName;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporaryName = TemporaryNameBeside(fileName, attempt);
        const auto wideTemporary = WideFromUtf8(temporaryName);
        if (!wideTemporary) {
            break;
        }
        created = CreateFileW(wideTemporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            break;
        }
    }
    Handle temporary(created);
    if (!temporary.valid()) {
        throw UnableToCreate(fileName);
    }
    const bool written = WriteAll(temporary.get(), bytes) && FlushFileBuffers(temporary.get());
    if (!temporary.close() || !written) {
        DeleteFileW(WideFromUtf8(temporaryName)->c_str());
        throw FitError(kStreamWriteError);
    }
    return temporaryName;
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
    if (temporaryName_.empty()) {
        return;
    }
    if (const auto temporary = WideFromUtf8(temporaryName_)) {
        DeleteFileW(temporary->c_str());
    }
    temporaryName_.clear();
}

void ReplaceFileContents(const std::string& fileName, std::string_view bytes)
{
    StagedFile(WriteBeside(fileName, bytes), fileName).PutInPlace();
}

StagedFile StageFileContents(const std::string& fileName, std::string_view bytes)
{
    return {WriteBeside(fileName, bytes), fileName};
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
