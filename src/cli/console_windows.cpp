#include "console.h"

#include "utf16_windows.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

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

} // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/)
{
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(Utf8FromWide(wide[i]));
    }
    LocalFree(static_cast<HLOCAL>(wide));
    return arguments;
}

void PrepareProcess()
{
    // Windows has no per-process file-size limit, so there is no signal to ignore.
    _setmode(_fileno(stdout), _O_BINARY);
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
