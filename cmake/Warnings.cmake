# Warnings are errors in the project's own code; third-party headers come in as SYSTEM.
add_library(tavrel_warnings INTERFACE)
target_compile_options(tavrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wdouble-promotion
  -Werror)
# The printed numbers depend on every rounding step; contracting a*b+c into one fused
# multiply-add would change them, so no target may do it.
add_library(tavrel_strict_fp INTERFACE)
target_compile_options(tavrel_strict_fp INTERFACE -ffp-contract=off -fno-fast-math)
