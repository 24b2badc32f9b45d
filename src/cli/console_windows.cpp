#include "console.h"

#include "utf16_windows.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>

namespace tavrel::cli {

namespace {

bool IsConsole(DWORD stream)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// File names in result lines are UTF-8; a console shows them as such only in code page
// 65001. The console is shared with the shell that started us, so its page is put back.
class ConsoleCodePage {
public:
    ConsoleCodePage() : previous_(GetConsoleOutputCP())
    {
        if (previous_ != 0) {
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ConsoleCodePage(const ConsoleCodePage&) = delete;
    ConsoleCodePage& operator=(const ConsoleCodePage&) = delete;
    ~ConsoleCodePage()
    {
        if (previous_ != 0) {
            SetConsoleOutputCP(previous_);
        }
    }

private:
    UINT previous_;
};

// cmd.exe leaves wildcards to the program, so `tavrel-fit data\*.txt` must name the
// matching files itself, in name order. '*' and '?' cannot occur in a Windows file name, so
// any word holding them is a pattern; one that matches no file stays as typed and then fails
// as a missing file would. Folders are not measured files and are left out.
void AppendExpanded(const std::wstring& word, std::vector<std::string>& arguments)
{
    const auto folderEnd = word.find_last_of(L"\\/:");
    if (word.find_first_of(L"*?") == std::wstring::npos ||
        (folderEnd != std::wstring::npos && word.find_first_of(L"*?") < folderEnd)) {
        arguments.push_back(Utf8FromWide(word));
        return;
    }
    const std::wstring folder =
        folderEnd == std::wstring::npos ? L"" : word.substr(0, folderEnd + 1);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        FindFirstFileExW(word.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                names.emplace_back(found.cFileName);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    if (names.empty()) {
        arguments.push_back(Utf8FromWide(word));
        return;
    }
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names) {
        arguments.push_back(Utf8FromWide(folder + name));
    }
}

} // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        AppendExpanded(wide[i], arguments);
    }
    LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

void PrepareProcess()
{
    // Windows has no per-process file-size limit, so there is no signal to ignore.
    _setmode(_fileno(stdout), _O_BINARY);
    // A list of files on standard input may be NUL-separated: read it byte for byte.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE)) {
        static const ConsoleCodePage utf8;
    }
}

Terminal StandardStreamsAreTerminals()
{
    return {.out = IsConsole(STD_OUTPUT_HANDLE), .err = IsConsole(STD_ERROR_HANDLE)};
}

} // namespace tavrel::cli
