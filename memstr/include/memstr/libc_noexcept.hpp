#pragma once

// The module defines memset, memcpy and strlen under their C names. Its
// declarations of them must match the C library's, which <string.h> makes, so
// that a file may include both in either order: glibc declares its routines
// noexcept under C++, mingw-w64 declares them without it. Every declaration
// and definition of those routines carries MEMSTR_LIBC_NOEXCEPT.

// The C header itself: its declarations are the ones to match.
#include <string.h>  // NOLINT(modernize-deprecated-headers)

#if defined(__GLIBC__)
#define MEMSTR_LIBC_NOEXCEPT noexcept
#else
#define MEMSTR_LIBC_NOEXCEPT
#endif
