#pragma once

// Filling with the vectors of one level (sse2_ops.hpp), as templates over
// its set. The 4-byte pattern repeats from the start of the fill: every
// store at an offset that is a multiple of 4 takes it as it is, which for
// memset32's word counts is every offset measured from the start or from the
// end. Everything is always inlined into the kernel: the size tests and the
// stores are then one straight run, with no jump to another function, which
// costs time on a busy processor whose branch predictor holds fewer of them.
// Each function returns `dest`.

#include <cstddef>
#include <cstdint>

#include "kernels.hpp"
#include "loop_stores.hpp"

namespace memstr::detail {

// From n to 2n vectors: n vectors from the start and n ending at `count`.
template <class V, std::size_t n>
[[gnu::always_inline]] inline void* fill_stretches(unsigned char* dest, std::size_t count,
                                                   std::uint32_t pattern) noexcept {
  constexpr std::size_t w = V::width;
  const auto v = V::splat(pattern);
  // In ascending order: stores that straddle cache lines cost less in turn.
  for (std::size_t i = 0; i < n; ++i) V::store(dest + i * w, v);
  for (std::size_t i = 0; i < n; ++i) V::store(dest + count - (n - i) * w, v);
  return dest;
}

// `pattern` as it must stand at `offset` bytes past the start of the fill:
// rotated by whole bytes, so that memset32's words keep their order at an
// offset that is not a multiple of 4.
template <class V>
constexpr std::uint32_t pattern_at(std::uint32_t pattern, std::size_t offset) noexcept {
  const auto shift = static_cast<unsigned>(offset % 4) * 8;
  return shift == 0 ? pattern : (pattern >> shift) | (pattern << (32 - shift));
}

// For more than 8 vectors: a loop of 4 stores per step aligned to the vector
// width and streaming if asked (loop_stores.hpp), between a first vector and a
// last 4 stored unaligned.
template <class V, bool streaming>
[[gnu::always_inline]] inline void* fill_long(unsigned char* dest, std::size_t count,
                                              std::uint32_t pattern) noexcept {
  constexpr std::size_t w = V::width;
  const auto v = V::splat(pattern);
  // Between 1 and w bytes, so the first aligned store lies above `dest`.
  const std::size_t skew = w - (reinterpret_cast<std::uintptr_t>(dest) & (w - 1));
  const auto aligned = V::splat(pattern_at<V>(pattern, skew));
  unsigned char* out = dest + skew;
  unsigned char* const tail = dest + count - 4 * w;
  V::store(dest, v);
  for (; out < tail; out += 4 * w) {
    store_step<V, streaming>(out, aligned, aligned, aligned, aligned);
  }
  finish_steps<V, streaming>();
  store_four<V>(tail, v, v, v, v);
  return dest;
}

// The kernel (kernels.hpp). The size tests halve the classes, so that none
// of those up to 8 vectors takes more than one branch; a class that lies
// wholly within the routines' in-place sizes is left out.
template <class V>
void* fill_kernel(void* start, std::size_t count, std::uint32_t pattern) noexcept {
  constexpr std::size_t w = V::width;
  auto* dest = static_cast<unsigned char*>(start);
  if (count <= 4 * w) {
    if (2 * w > longest_in_place && count <= 2 * w) {
      return fill_stretches<V, 1>(dest, count, pattern);
    }
    return fill_stretches<V, 2>(dest, count, pattern);
  }
  if (count <= 8 * w) return fill_stretches<V, 4>(dest, count, pattern);
  if (count >= streaming_footprint) return fill_long<V, true>(dest, count, pattern);
  return fill_long<V, false>(dest, count, pattern);
}

}  // namespace memstr::detail
