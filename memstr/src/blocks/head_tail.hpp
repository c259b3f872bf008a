#pragma once

// The head/tail pair: a length from B::size to 2 * B::size bytes covered by
// two blocks of B, one at the start and one ending at `count`, overlapping
// in the middle (blocks/block_types.hpp). For 1 to 3 bytes the first, middle
// and last byte play that part, and for memset32's 1 to 3 words the first,
// middle and last word.
//
//   0           count - size          size           count
//   [-------------- head ---------------)
//               [--------------- tail ------------------)
//
// Each copy loads both blocks before storing either, so the source and the
// destination may overlap either way.

#include <cstddef>
#include <cstdint>

#include "blocks/block_types.hpp"
#include "ops/byte_difference.hpp"
#include "ops/words.hpp"

namespace memstr::detail {
namespace {

template <class B>
[[gnu::always_inline]] inline void copy_head_tail(unsigned char* out, const unsigned char* in,
                                                  std::size_t count) noexcept {
  const std::size_t tail = count - B::size;
  const auto head_value = B::load(in);
  const auto tail_value = B::load(in + tail);
  B::store(out, head_value);
  B::store(out + tail, tail_value);
}

// The pattern repeats from the start of the fill: every store at an offset
// that is a multiple of 4 takes it as it is, which for memset32's word
// counts is every offset measured from the start or from the end.
template <class B>
[[gnu::always_inline]] inline void fill_head_tail(unsigned char* out, std::size_t count,
                                                  std::uint32_t pattern) noexcept {
  const auto value = B::splat(pattern);
  B::store(out, value);
  B::store(out + count - B::size, value);
}

template <class B>
[[gnu::always_inline]] inline std::int32_t compare_head_tail(const unsigned char* a,
                                                             const unsigned char* b,
                                                             std::size_t count) noexcept {
  const std::size_t at = B::first_difference_in_pair(a, b, count - B::size);
  if (at == no_difference) [[likely]] {
    return 0;
  }
  return byte_difference(a[at], b[at]);
}

// 0 to 3 bytes: the first, middle and last byte cover 1 to 3 without a
// branch.
[[gnu::always_inline]] inline void copy_first_middle_last(unsigned char* out,
                                                          const unsigned char* in,
                                                          std::size_t count) noexcept {
  if (count == 0) return;
  const unsigned char first = in[0];
  const unsigned char middle = in[count / 2];
  const unsigned char last = in[count - 1];
  out[0] = first;
  out[count / 2] = middle;
  out[count - 1] = last;
}

// memset only: memset32's counts are multiples of 4.
[[gnu::always_inline]] inline void fill_first_middle_last(unsigned char* out, std::size_t count,
                                                          std::uint32_t pattern) noexcept {
  if (count == 0) return;
  const auto byte = static_cast<unsigned char>(pattern);
  out[0] = byte;
  out[count / 2] = byte;
  out[count - 1] = byte;
}

// memset32 only: 1 to 3 words, as 4-byte stores of the first, middle and
// last word, without a branch.
[[gnu::always_inline]] inline void fill_first_middle_last_words(unsigned char* out,
                                                                std::size_t words,
                                                                std::uint32_t pattern) noexcept {
  if (words == 0) return;
  store32(out, pattern);
  store32(out + words / 2 * 4, pattern);
  store32(out + (words - 1) * 4, pattern);
}

// For 1 to 3 bytes the first, middle and last are every byte, in order. In
// one number per block, the first byte the least significant, the lowest
// byte where the numbers differ is the first differing byte.
[[gnu::always_inline]] inline std::int32_t compare_first_middle_last(const unsigned char* a,
                                                                     const unsigned char* b,
                                                                     std::size_t count) noexcept {
  if (count == 0) return 0;
  const auto number = [count](const unsigned char* p) {
    return p[0] | std::uint32_t{p[count / 2]} << 8 | std::uint32_t{p[count - 1]} << 16;
  };
  const std::uint32_t x = number(a);
  const std::uint32_t y = number(b);
  // Where the numbers agree, the last byte's: those agree too.
  const auto shift = static_cast<unsigned>(__builtin_ctz((x ^ y) | 1u << 16)) & ~7u;
  return byte_difference(static_cast<unsigned char>(x >> shift),
                         static_cast<unsigned char>(y >> shift));
}

}  // namespace
}  // namespace memstr::detail
