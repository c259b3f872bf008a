#pragma once

// Memory-block routines. A count of 0 touches no memory. No routine checks its
// pointers: a null pointer with a nonzero count is the caller's fault.

#include <cstddef>
#include <cstdint>

#include "memstr/libc_noexcept.hpp"

// memset and memcpy are defined under their C names at link level, so the
// program's callers and those in the shared libraries it loads bind to these;
// only the C library's calls inside itself keep its own. The declarations
// match the C library's, so a file may include both.
extern "C" {

// Stores the low 8 bits of `value` into `count` bytes from `dest` upwards.
// Returns `dest`.
// NOLINTNEXTLINE(readability-redundant-declaration): <cstring> may declare it too
void* memset(void* dest, int value, std::size_t count) MEMSTR_LIBC_NOEXCEPT;

// Copies `count` bytes from `src` to `dest` in ascending order; the blocks
// must not overlap. Returns `dest`.
// NOLINTNEXTLINE(readability-redundant-declaration): <cstring> may declare it too
void* memcpy(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT;
}

namespace memstr {

// Stores `value` into `count` 32-bit words from `dest` upwards. Returns `dest`.
std::uint32_t* memset32(std::uint32_t* dest, std::uint32_t value, std::size_t count) noexcept;

// Copies `count` bytes from `src` to `dest`, correct for overlapping blocks:
// ascending when `dest` is below `src`, descending otherwise (equal addresses
// included). Returns `dest`.
void* memmove(void* dest, const void* src, std::size_t count) noexcept;

// The byte difference (a - b as unsigned bytes, modulo 256, read as a signed
// byte) at the first position where the blocks differ, or 0 when the first
// `count` bytes are equal. 0x01 against 0x81 gives -128; 0x00 against 0xC3
// gives 61.
std::int32_t memcmp(const void* a, const void* b, std::size_t count) noexcept;

}  // namespace memstr
