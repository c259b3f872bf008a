#pragma once

// Every routine that hands long work to a kernel built once per
// instruction-set level, as one entry: the kernel's name, its result and its
// parameters, and the parameters again as the arguments that pass them on.
// The kernel sets (levels/kernel_set.hpp), the pointers in use, their
// first-call choosers and the installer (dispatch/) are all expanded from
// this list; a level's kernel for entry `name` is the template
// `name_kernel<V>` over that level's vector operations.
//
//   copy            memcpy (blocks that do not overlap): returns `dest`
//   move            memmove (blocks that may overlap either way): `dest`
//   fill            the 4-byte `pattern` repeated from `dest` on; `count` is
//                   a multiple of 4 unless the pattern's bytes are all the
//                   same: `dest`
//   compare         memcmp: the byte difference at the first byte where the
//                   blocks differ, or 0
//   string_length   strlen
//   string_compare  strcmp: the byte difference at the first position where
//                   the strings differ or end
//   find_byte       strchr: the first position holding `byte`, or null where
//                   the terminator comes first (a `byte` of 0 finds it)
//   find_last_byte  strrchr: the last position holding `byte`, or null
//                   (a `byte` of 0 finds the terminator)

#include <cstddef>
#include <cstdint>

#define MEMSTR_KERNEL_TABLE(X)                                                \
  X(copy, void*, (void* dest, const void* src, std::size_t count))            \
  X(move, void*, (void* dest, const void* src, std::size_t count))            \
  X(fill, void*, (void* dest, std::size_t count, std::uint32_t pattern))      \
  X(compare, std::int32_t, (const void* a, const void* b, std::size_t count)) \
  X(string_length, std::size_t, (const char* string))                         \
  X(string_compare, std::int32_t, (const char* a, const char* b))             \
  X(find_byte, const char*, (const char* string, unsigned char byte))         \
  X(find_last_byte, const char*, (const char* string, unsigned char byte))
