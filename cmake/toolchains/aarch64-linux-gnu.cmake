# Cross-builds for Linux on 64-bit Arm with Debian's aarch64-linux-gnu GCC.
# The programs and test suites built run on the build machine under
# qemu-user, which takes the target's shared libraries (the C library, the
# dynamic linker, libstdc++) from the cross toolchain's tree.
#
# cmake -S . -B out/aarch64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(aarch64_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${aarch64_triple}-gcc)
set(CMAKE_CXX_COMPILER ${aarch64_triple}-g++)

# Headers, libraries and packages for the target come only from the
# toolchain's own tree; the build machine's programs stay usable.
set(aarch64_target_tree /usr/${aarch64_triple})
set(CMAKE_FIND_ROOT_PATH ${aarch64_target_tree})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built for the target (test discovery, the tests themselves, and
# the programs the tests start) run under qemu-user. Its path is absolute,
# since a test starting a program does not search PATH; the target's tree
# is given as an argument rather than in the environment, so it holds for a
# program started with an empty environment too.
find_program(TAVRIK_QEMU_AARCH64 qemu-aarch64 NO_CMAKE_FIND_ROOT_PATH)
if(NOT TAVRIK_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64 not found: the aarch64 build runs its tests "
                      "under qemu-user (Debian's package qemu-user)")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVRIK_QEMU_AARCH64} -L ${aarch64_target_tree})
