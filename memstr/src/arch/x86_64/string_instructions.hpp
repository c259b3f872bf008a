#pragma once

// x86-64: the string instructions for copies and fills, `rep movsb` and
// `rep stosq`: one instruction that the processor runs in cache-line-wide
// pieces, which from a few KiB on outpaces a loop of vector stores on some
// processors: where, for each level, is the processor's own table
// (arch/x86_64/string_thresholds.cpp).
//
// Both go forward only, and neither is seen by the sanitizers; the
// guard-page tests check the bytes they touch, and hold the instructions to
// the portable loops (arch/generic/string_loops.hpp).

#include <cstddef>
#include <cstdint>

namespace memstr::detail {
namespace {

// Copies `count` bytes from `in` to `out`, forward one byte after another
// as far as the result shows: correct where `out` lies below an
// overlapping `in`, not above it. The instructions' stores through `out`
// are hidden from clang-tidy.
// NOLINTNEXTLINE(readability-non-const-parameter)
[[gnu::always_inline]] inline void copy_bytes_forward(unsigned char* out, const unsigned char* in,
                                                      std::size_t count) noexcept {
  asm volatile("rep movsb" : "+D"(out), "+S"(in), "+c"(count) : : "memory");
}

// Stores the 8-byte `word` `count` times from `out` on.
// NOLINTNEXTLINE(readability-non-const-parameter)
[[gnu::always_inline]] inline void store_words(unsigned char* out, std::uint64_t word,
                                               std::size_t count) noexcept {
  asm volatile("rep stosq" : "+D"(out), "+c"(count) : "a"(word) : "memory");
}

}  // namespace
}  // namespace memstr::detail
