#include "scratch_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <string>

namespace tavrel {

// The C runtime's tmpfile makes its file in the root of the current drive, which users may
// not write. The file goes into the user's temporary folder instead, marked to be deleted
// when its last handle closes, which the system does for a process that ends in any way.
std::FILE* OpenScratchFile()
{
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length > folder.size()) {
        return nullptr;
    }
    std::wstring name(MAX_PATH + 1, L'\0');
    if (GetTempFileNameW(folder.c_str(), L"tvr", 0, name.data()) == 0) {
        return nullptr;
    }
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DeleteFileW(name.c_str());
        return nullptr;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(descriptor, "w+b");
    if (file == nullptr) {
        _close(descriptor);
    }
    return file;
}

} // namespace tavrel
