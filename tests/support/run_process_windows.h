// Windows: CreateProcessW with the words quoted as the child's C runtime splits them, and
// the output through inherited temporary files. There is no per-process file-size limit.
// Under wine a process start now and then fails for reasons of the emulator's own (seen once
// in some thousand starts on a loaded machine): such a start is tried again a few times, and
// a start that never succeeds says why on the error output instead of leaving it empty.
#pragma once

#include "command_line_windows.h"
#include "run_process.h"

#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tavrel::testing {

inline constexpr bool kCanLimitFileSize = false;

// A temporary file the child writes into and the parent reads back; gone once closed.
class CapturedStream {
public:
    CapturedStream()
    {
        wchar_t folder[MAX_PATH + 1] = {};
        wchar_t name[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, folder);
        GetTempFileNameW(folder, L"tav", 0, name);
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle_ = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                              nullptr);
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;
    ~CapturedStream() { CloseHandle(handle_); }

    [[nodiscard]] HANDLE handle() const { return handle_; }

    [[nodiscard]] std::string ReadAll() const
    {
        SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
        std::string text;
        char buffer[4096];
        DWORD count = 0;
        while (ReadFile(handle_, buffer, sizeof buffer, &count, nullptr) && count > 0) {
            text.append(buffer, count);
        }
        return text;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

inline ProcessResult RunProcess(const std::vector<std::string>& command,
                                long /*fileSizeLimit*/ = -1)
{
    std::optional<std::wstring> line = QuotedCommandLine(command);
    const CapturedStream out;
    const CapturedStream err;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out.handle();
    startup.hStdError = err.handle();
    PROCESS_INFORMATION process{};
    ProcessResult result;
    if (!line) {
        result.exitCode = 127;
        result.err = "the command cannot be written as one Windows command line";
        return result;
    }
    constexpr int kStartAttempts = 4;
    DWORD startError = ERROR_SUCCESS;
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        if (CreateProcessW(nullptr, line->data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process)) {
            startError = ERROR_SUCCESS;
            break;
        }
        startError = GetLastError();
        if (startError == ERROR_FILE_NOT_FOUND || startError == ERROR_PATH_NOT_FOUND) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    if (startError != ERROR_SUCCESS) {
        result.exitCode = 127;
        result.err = "CreateProcessW failed with error " + std::to_string(startError);
        return result;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.exitCode = static_cast<int>(exitCode);
    result.out = out.ReadAll();
    result.err = err.ReadAll();
    return result;
}

} // namespace tavrel::testing
