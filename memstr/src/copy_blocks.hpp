#pragma once

// Copying with the vectors of one level (sse2_ops.hpp), as templates over
// its set. Everything is always inlined into the kernels: the size tests and
// the copies are then one straight run, and a copy needs no jump to another
// function, which costs time on a busy processor whose branch predictor
// holds fewer of them. Each function returns `dest`.

#include <cstddef>
#include <cstdint>

#include "kernels.hpp"
#include "loop_stores.hpp"

namespace memstr::detail {

// From n to 2n vectors: n vectors from the start and n ending at `count`,
// overlapping in the middle, every load before the first store, so that the
// blocks may overlap either way.
template <class V, std::size_t n>
[[gnu::always_inline]] inline void* copy_stretches(unsigned char* dest, const unsigned char* src,
                                                   std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  const std::size_t tail = count - n * w;
  typename V::Vec head_vectors[n];
  typename V::Vec tail_vectors[n];
  for (std::size_t i = 0; i < n; ++i) {
    head_vectors[i] = V::load(src + i * w);
    tail_vectors[i] = V::load(src + tail + i * w);
  }
  for (std::size_t i = 0; i < n; ++i) V::store(dest + i * w, head_vectors[i]);
  for (std::size_t i = 0; i < n; ++i) V::store(dest + tail + i * w, tail_vectors[i]);
  return dest;
}

// One step of a copy loop: 4 vectors from `in` to `out`, which is aligned to
// the width (loop_stores.hpp).
template <class V, bool streaming>
[[gnu::always_inline]] inline void copy_step(unsigned char* out, const unsigned char* in) noexcept {
  constexpr std::size_t w = V::width;
  store_step<V, streaming>(out, V::load(in), V::load(in + w), V::load(in + 2 * w),
                           V::load(in + 3 * w));
}

// Ascending, for 8 vectors or more, in steps of 4 whose stores are aligned
// and streaming if asked; correct also when the destination overlaps the
// source from below. The first vector and the last four are loaded before
// the loop and stored after it: by then the loop's stores may have
// overwritten them in the source.
template <class V, bool streaming>
[[gnu::always_inline]] inline void* copy_ascending(unsigned char* dest, const unsigned char* src,
                                                   std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  const auto first = V::load(src);
  const auto tail0 = V::load(src + count - 4 * w);
  const auto tail1 = V::load(src + count - 3 * w);
  const auto tail2 = V::load(src + count - 2 * w);
  const auto tail3 = V::load(src + count - w);
  // Between 1 and w bytes, so the first aligned store lies above `dest`.
  const std::size_t skew = w - (reinterpret_cast<std::uintptr_t>(dest) & (w - 1));
  unsigned char* out = dest + skew;
  const unsigned char* in = src + skew;
  unsigned char* const tail = dest + count - 4 * w;
  for (; out < tail; out += 4 * w, in += 4 * w) copy_step<V, streaming>(out, in);
  finish_steps<V, streaming>();
  store_four<V>(tail, tail0, tail1, tail2, tail3);
  V::store(dest, first);
  return dest;
}

// Descending, for 8 vectors or more; correct also when the destination
// overlaps the source from above. The mirror of copy_ascending: the first
// four vectors and the last one are kept for the end.
template <class V>
[[gnu::always_inline]] inline void* copy_descending(unsigned char* dest, const unsigned char* src,
                                                    std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  const auto head0 = V::load(src);
  const auto head1 = V::load(src + w);
  const auto head2 = V::load(src + 2 * w);
  const auto head3 = V::load(src + 3 * w);
  const auto last = V::load(src + count - w);
  const std::size_t skew = reinterpret_cast<std::uintptr_t>(dest + count) & (w - 1);
  unsigned char* out = dest + count - skew;
  const unsigned char* in = src + count - skew;
  unsigned char* const head_end = dest + 4 * w;
  while (out > head_end) {
    out -= 4 * w;
    in -= 4 * w;
    copy_step<V, false>(out, in);
  }
  store_four<V>(dest, head0, head1, head2, head3);
  V::store(dest + count - w, last);
  return dest;
}

// Up to 8 vectors, in stretches: every load before the first store, safe for
// overlaps either way. The smallest class comes first and runs without a
// taken branch; a class that lies wholly within the routines' in-place
// sizes is left out.
template <class V>
[[gnu::always_inline]] inline void* copy_up_to_8_vectors(unsigned char* dest,
                                                         const unsigned char* src,
                                                         std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  if (2 * w > longest_in_place && count <= 2 * w) return copy_stretches<V, 1>(dest, src, count);
  if (count <= 4 * w) return copy_stretches<V, 2>(dest, src, count);
  return copy_stretches<V, 4>(dest, src, count);
}

// The kernels (kernels.hpp).
template <class V>
void* copy_kernel(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  if (count <= 8 * V::width) return copy_up_to_8_vectors<V>(out, in, count);
  if (2 * count >= streaming_footprint) return copy_ascending<V, true>(out, in, count);
  return copy_ascending<V, false>(out, in, count);
}

template <class V>
void* move_kernel(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  if (count <= 8 * V::width) return copy_up_to_8_vectors<V>(out, in, count);
  // Each difference wraps around when its first address is the lower.
  const auto o = reinterpret_cast<std::uintptr_t>(out);
  const auto i = reinterpret_cast<std::uintptr_t>(in);
  const bool overlap_from_above = o - i < count;
  if (overlap_from_above) return copy_descending<V>(out, in, count);
  // Streaming only where the blocks do not overlap: otherwise the loop
  // would read back what it has just stored around the caches.
  if (i - o >= count && 2 * count >= streaming_footprint) {
    return copy_ascending<V, true>(out, in, count);
  }
  return copy_ascending<V, false>(out, in, count);
}

}  // namespace memstr::detail
