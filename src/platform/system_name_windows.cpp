#include "system_name.h"

#include <windows.h>

#include <array>
#include <string>

namespace tavrel {

namespace {

// RtlGetVersion tells the true version; GetVersionEx answers what the manifest declares.
using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

} // namespace

std::string SystemName()
{
    std::string name = "Windows";
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): GetProcAddress's contract
    const auto query = reinterpret_cast<RtlGetVersionFunction>(
        ntdll != nullptr ? reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))
                         : nullptr);
    if (query != nullptr && query(&version) == 0) {
        // Appended piece by piece: GCC 12 warns falsely of overlap in " " + std::to_string().
        const std::array<DWORD, 3> parts = {version.dwMajorVersion, version.dwMinorVersion,
                                            version.dwBuildNumber};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            name.append(i == 0 ? " " : ".");
            name.append(std::to_string(parts[i]));
        }
    }
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    name += system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64   ? " x86_64"
            : system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64 ? " arm64"
                                                                            : "";
    return name;
}

} // namespace tavrel
