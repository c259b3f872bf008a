# Compiler settings shared by every target, carried on INTERFACE targets that
# each target links privately, so nothing is set globally.

option(TAVRIK_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

add_library(tavrik_warnings INTERFACE)
target_compile_options(tavrik_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion
  $<$<BOOL:${TAVRIK_WARNINGS_AS_ERRORS}>:-Werror>)

# Code that defines memset, memcpy or strlen itself, or must reach those
# definitions through a real call: the compiler may neither replace a byte
# loop with a library call (inside memset that call would be memset itself)
# nor expand a call to one of these routines in place.
add_library(tavrik_no_builtin_memory INTERFACE)
target_compile_options(tavrik_no_builtin_memory INTERFACE
  -fno-builtin
  $<$<CXX_COMPILER_ID:GNU>:-fno-tree-loop-distribute-patterns>)

# AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the first
# finding. Empty unless TAVRIK_SANITIZE is on; every target links it, so the
# programs, the modules and their tests are all instrumented alike.
option(TAVRIK_SANITIZE
  "Instrument every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(tavrik_sanitizers INTERFACE)
if(TAVRIK_SANITIZE)
  set(tavrik_sanitizer_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(tavrik_sanitizers INTERFACE ${tavrik_sanitizer_flags})
  target_link_options(tavrik_sanitizers INTERFACE ${tavrik_sanitizer_flags})
endif()
