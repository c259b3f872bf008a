#pragma once

// The x86 string instructions for copies and fills, `rep movsb` and
// `rep stosq`: one instruction that the processor runs in cache-line-wide
// pieces, which from a few KiB on outpaces a loop of 16-byte vector stores
// on a processor with fast string operations (the kernels choose where,
// per level, from measurements: see each level's string_copies and
// string_fills). Elsewhere a plain loop (`portable`) does the same work.
//
// Both go forward only, and neither is seen by the sanitizers; the
// guard-page tests check the bytes they touch.

#include <cstddef>
#include <cstdint>

#include "ops/words.hpp"

namespace memstr::detail {

// Whether the processor runs rep movsb and rep stosq fast from a few
// hundred bytes on (its ERMS feature). The lengths where the kernels use
// them were measured on such a processor; on one without it, such as those
// before 2012, the vector loops stay. The dispatch asks the processor as it
// installs a level's kernels, so that a kernel reads the answer without a
// call: a call in a kernel makes it save registers and set up a frame on
// every call, its shortest blocks' included.
extern bool processor_runs_strings_fast;

namespace {

[[gnu::always_inline]] inline bool fast_string_instructions() noexcept {
  return __atomic_load_n(&processor_runs_strings_fast, __ATOMIC_RELAXED);
}

// A range of lengths [from, below); the default one is empty.
struct LengthRange {
  std::size_t from = 0;
  std::size_t below = 0;
  [[nodiscard]] constexpr bool holds(std::size_t count) const noexcept {
    return count >= from && count < below;
  }
};

// The instructions' work as plain loops: what other compilers and
// processors run in their place, kept here so that the tests can hold them
// to the instructions on every processor.
namespace portable {

inline void copy_bytes_forward(unsigned char* out, const unsigned char* in,
                               std::size_t count) noexcept {
  for (; count != 0; --count) *out++ = *in++;
}

inline void store_words(unsigned char* out, std::uint64_t word, std::size_t count) noexcept {
  for (; count != 0; --count, out += 8) store64(out, word);
}

}  // namespace portable

// Copies `count` bytes from `in` to `out`, forward one byte after another
// as far as the result shows: correct where `out` lies below an
// overlapping `in`, not above it. The instructions' stores through `out`
// are hidden from clang-tidy.
// NOLINTNEXTLINE(readability-non-const-parameter)
[[gnu::always_inline]] inline void copy_bytes_forward(unsigned char* out, const unsigned char* in,
                                                      std::size_t count) noexcept {
#if defined(__GNUC__) && defined(__x86_64__)
  asm volatile("rep movsb" : "+D"(out), "+S"(in), "+c"(count) : : "memory");
#else
  portable::copy_bytes_forward(out, in, count);
#endif
}

// Stores the 8-byte `word` `count` times from `out` on.
// NOLINTNEXTLINE(readability-non-const-parameter)
[[gnu::always_inline]] inline void store_words(unsigned char* out, std::uint64_t word,
                                               std::size_t count) noexcept {
#if defined(__GNUC__) && defined(__x86_64__)
  asm volatile("rep stosq" : "+D"(out), "+c"(count) : "a"(word) : "memory");
#else
  portable::store_words(out, word, count);
#endif
}

}  // namespace
}  // namespace memstr::detail
