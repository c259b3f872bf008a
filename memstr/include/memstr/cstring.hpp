#pragma once

// C-string routines. Bytes are compared as unsigned 8-bit values, and every
// difference returned is the byte difference of memstr::memcmp: the empty
// string against one that starts with 0xC3 gives 61. Only strcpy, strncpy and
// split test their pointers; the other routines take non-null pointers to
// terminated strings as the caller's obligation.

#include <cstddef>
#include <cstdint>

#include "memstr/libc_noexcept.hpp"

// strlen is defined under its C name at link level, like memset and memcpy,
// so every caller in the process binds to it. The declaration matches the C
// library's, so a file may include both.
extern "C" {

// The number of bytes before the first terminator of `string`.
// NOLINTNEXTLINE(readability-redundant-declaration): <cstring> may declare it too
std::size_t strlen(const char* string) MEMSTR_LIBC_NOEXCEPT;
}

namespace memstr {

// Copies `source` with its terminator to `dest`. Returns `dest`, or null
// without writing anything when either pointer is null.
char* strcpy(char* dest, const char* source) noexcept;

// Writes exactly `count` bytes to `dest`: the bytes of `source` before its
// terminator, at most `count` of them, then terminators up to `count`; when
// `source` has `count` or more bytes, `dest` gets no terminator. Writes nothing
// when either pointer is null. Returns `dest`.
char* strncpy(char* dest, const char* source, std::size_t count) noexcept;

// The byte difference at the first position where the strings differ or
// either ends; 0 when they are equal.
std::int32_t strcmp(const char* a, const char* b) noexcept;

// -1 (all bits set) when the strings are equal, 0 otherwise.
std::int32_t samestr(const char* a, const char* b) noexcept;

// As strcmp, looking at no more than the first `count` bytes: 0 when those
// are equal.
std::int32_t strncmp(const char* a, const char* b, std::size_t count) noexcept;

// The first byte of `string` equal to the low 8 bits of `character`; the
// terminator when those bits are 0; null when there is none.
const char* strchr(const char* string, std::int32_t character) noexcept;
inline char* strchr(char* string, std::int32_t character) noexcept {
  return const_cast<char*>(strchr(static_cast<const char*>(string), character));
}

// As strchr, but the last such byte.
const char* strrchr(const char* string, std::int32_t character) noexcept;
inline char* strrchr(char* string, std::int32_t character) noexcept {
  return const_cast<char*>(strrchr(static_cast<const char*>(string), character));
}

// The number of leading bytes of `string` equal to the first byte of
// `accept`; the other bytes of `accept` are ignored, and an empty `accept`
// gives 0.
std::int32_t strspn(const char* string, const char* accept) noexcept;

// Every byte up to the terminator taken as a decimal digit, value * 10 +
// (byte - '0') with the byte unsigned, wrapping modulo 2^32. No sign is
// recognised and nothing is skipped or rejected: "12a" gives 169, "-5" gives
// -25, "" gives 0.
std::int32_t atoi(const char* string) noexcept;

// Cuts `string` in place into tokens separated by runs of the first byte of
// `delimiters`, overwriting the delimiter that ends each token with a
// terminator. Stores a pointer to each token into `tokens`, then a null
// pointer; `tokens` must hold one more pointer than there are tokens. Empty
// tokens are not stored, and an empty `delimiters` makes the whole string one
// token. Returns the token count, or 0 without writing anything when any
// pointer is null.
std::int32_t split(char* string, const char* delimiters, char** tokens) noexcept;

}  // namespace memstr
