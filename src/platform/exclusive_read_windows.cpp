#include "exclusive_read_windows.h"

#include <windows.h>

#include <map>
#include <mutex>

namespace tavrel {

namespace {

struct SharedHandle {
    HANDLE file = INVALID_HANDLE_VALUE;
    int readers = 0;
};

// The handles are the process's, not a run's: runs on several threads must see each other's.
struct HandleTable {
    std::mutex mutex;
    std::map<FileId, SharedHandle> open;
};

HandleTable& Handles()
{
    static HandleTable table;
    return table;
}

std::optional<FileId> FileIdOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) {
        return std::nullopt;
    }
    return FileId{.volume = info.dwVolumeSerialNumber,
                  .index = (std::uint64_t{info.nFileIndexHigh} << 32U) | info.nFileIndexLow};
}

} // namespace

std::optional<FileId> FileIdByName(const std::wstring& name)
{
    // Opening for no data access is not checked against sharing modes, so this succeeds
    // while the file is held; backup semantics let a folder be opened too.
    const HANDLE file =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileId> id = FileIdOf(file);
    CloseHandle(file);
    return id;
}

namespace {

// One try at the file: a handle of its own, or this process's handle of it.
struct OpenAttempt {
    HoldAttempt outcome = HoldAttempt::Refused;
    HANDLE file = nullptr;
    FileId id;
};

// Called with the table held.
OpenAttempt TryOpen(const std::wstring& name, HandleTable& table)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so it is refused here.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        const std::optional<FileId> id = FileIdOf(file);
        // Devices (CON, NUL, COM1) and pipes are not measured files.
        if (!id || GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return {};
        }
        table.open[*id] = SharedHandle{.file = file, .readers = 1};
        return {.outcome = HoldAttempt::Taken, .file = file, .id = *id};
    }
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) {
        return {};
    }
    // Held: by this process under another name, or by another program, which may let go.
    const std::optional<FileId> id = FileIdByName(name);
    const auto shared = id ? table.open.find(*id) : table.open.end();
    if (shared == table.open.end()) {
        return {.outcome = HoldAttempt::Held, .file = nullptr, .id = {}};
    }
    ++shared->second.readers;
    return {.outcome = HoldAttempt::Taken, .file = shared->second.file, .id = *id};
}

} // namespace

ExclusiveRead::ExclusiveRead(const std::wstring& name, std::chrono::milliseconds longestWait)
{
    HandleTable& table = Handles();
    // Each try holds the table, each pause does not: other files of the batch go on, and a
    // reader of this file under another name that opens it meanwhile is joined at the next
    // try. The table is held across each open, so no reader can close the shared handle
    // between a refused open and the look-up that finds it.
    static_cast<void>(TakeWhenFree(
        [&] {
            const std::lock_guard guard(table.mutex);
            const OpenAttempt attempt = TryOpen(name, table);
            if (attempt.outcome == HoldAttempt::Taken) {
                file_ = attempt.file;
                id_ = attempt.id;
            }
            return attempt.outcome;
        },
        longestWait));
}

ExclusiveRead::~ExclusiveRead()
{
    if (!Opened()) {
        return;
    }
    HandleTable& table = Handles();
    const std::lock_guard guard(table.mutex);
    const auto shared = table.open.find(id_);
    if (shared != table.open.end() && --shared->second.readers == 0) {
        CloseHandle(shared->second.file);
        table.open.erase(shared);
    }
}

std::optional<std::uint64_t> ExclusiveRead::Size() const
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(static_cast<HANDLE>(file_), &size) || size.QuadPart < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<std::size_t> ExclusiveRead::ReadAt(std::uint64_t offset, char* buffer,
                                                 std::size_t size) const
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xffffffffU);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32U);
    const DWORD wanted = size > 0x40000000U ? 0x40000000U : static_cast<DWORD>(size);
    DWORD count = 0;
    if (!ReadFile(static_cast<HANDLE>(file_), buffer, wanted, &count, &at)) {
        // A read that names its offset reports the end of the file as an error.
        if (GetLastError() == ERROR_HANDLE_EOF) {
            return 0;
        }
        return std::nullopt;
    }
    return count;
}

} // namespace tavrel
