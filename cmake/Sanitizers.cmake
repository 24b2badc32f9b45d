# Memory and undefined-behaviour checks for the engine, the command line and their tests.
# Every report is fatal (no recovery), and leaks fail a test as any other fault would.
option(TAVREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# libFuzzer targets: clang only. The libraries get the coverage instrumentation and the
# sanitizers; only the fuzz executables link libFuzzer's main.
option(TAVREL_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)

set(TAVREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                           -fno-omit-frame-pointer)

if(TAVREL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TAVREL_FUZZ needs clang (libFuzzer); configure with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link ${TAVREL_SANITIZER_FLAGS} -g)
  add_link_options(${TAVREL_SANITIZER_FLAGS})
elseif(TAVREL_SANITIZE)
  add_compile_options(${TAVREL_SANITIZER_FLAGS} -g)
  add_link_options(${TAVREL_SANITIZER_FLAGS})
endif()

# clang's -Wconversion also covers signedness, which gcc's leaves out in C++. The project's
# warnings are set with gcc; the clang builds (fuzzing, static analysis) keep the same set.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(tavrel_warnings INTERFACE -Wno-sign-conversion)
endif()
