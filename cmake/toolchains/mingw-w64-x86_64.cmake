# 64-bit Windows executables from Debian's mingw-w64 (GCC, the POSIX threading variant: the
# win32 variant has no std::thread or std::mutex). Libraries and packages are searched only
# under CMAKE_FIND_ROOT_PATH, so that no Linux library is picked up by mistake; the Windows
# build puts its own cross-built prefix (GoogleTest, staged header-only packages) and Qt there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and tools built here run under wine when it is at hand.
find_program(TAVREL_WINE NAMES wine wine64 PATHS /usr/lib/wine)
if(TAVREL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVREL_WINE})
endif()
