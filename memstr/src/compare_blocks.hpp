#pragma once

// Comparing two blocks with the vectors of one level (sse2_ops.hpp), as
// templates over its set. Every load lies within both blocks: a last
// stretch is compared backwards from `count`, overlapping bytes already
// found equal.

#include <cstddef>
#include <cstdint>

#include "byte_difference.hpp"
#include "kernels.hpp"

namespace memstr::detail {

// The index of the first zero bit of an equality mask that is not all_set.
template <class V>
constexpr std::size_t first_clear_bit(std::uint32_t mask) noexcept {
  return static_cast<std::size_t>(__builtin_ctz(~mask));
}

// The index of the first difference within the n vectors at `a` and `b`,
// or n * width when they are equal. One test covers all n when they are.
// Always inlined, like compare_stretches below, so that the size tests
// before them and their comparisons are one straight run.
template <class V, std::size_t n>
[[gnu::always_inline]] inline std::size_t first_difference_in_vectors(
    const unsigned char* a, const unsigned char* b) noexcept {
  constexpr std::size_t w = V::width;
  typename V::Vec equal[n];
  auto all = V::equal_bytes(V::load(a), V::load(b));
  equal[0] = all;
  for (std::size_t i = 1; i < n; ++i) {
    equal[i] = V::equal_bytes(V::load(a + i * w), V::load(b + i * w));
    all = V::both(all, equal[i]);
  }
  if (V::mask(all) == V::all_set) return n * w;
  for (std::size_t i = 0;; ++i) {
    const std::uint32_t mask = V::mask(equal[i]);
    if (mask != V::all_set) return i * w + first_clear_bit<V>(mask);
  }
}

// memcmp's result when the blocks first differ at `at`: the byte
// difference there.
template <class V>
std::int32_t difference_at(const unsigned char* a, const unsigned char* b,
                           std::size_t at) noexcept {
  return byte_difference(a[at], b[at]);
}

// From n to 2n vectors: memcmp's result from n vectors at the start and n
// ending at `count`.
template <class V, std::size_t n>
[[gnu::always_inline]] inline std::int32_t compare_stretches(const unsigned char* a,
                                                             const unsigned char* b,
                                                             std::size_t count) noexcept {
  constexpr std::size_t span = n * V::width;
  const std::size_t head = first_difference_in_vectors<V, n>(a, b);
  if (head < span) return difference_at<V>(a, b, head);
  const std::size_t tail = count - span;
  const std::size_t at = first_difference_in_vectors<V, n>(a + tail, b + tail);
  return at < span ? difference_at<V>(a, b, tail + at) : 0;
}

// Whether the n vectors at `a` and `b` are equal.
template <class V, std::size_t n>
bool vectors_equal(const unsigned char* a, const unsigned char* b) noexcept {
  constexpr std::size_t w = V::width;
  auto all = V::equal_bytes(V::load(a), V::load(b));
  for (std::size_t i = 1; i < n; ++i) {
    all = V::both(all, V::equal_bytes(V::load(a + i * w), V::load(b + i * w)));
  }
  return V::mask(all) == V::all_set;
}

// For more than 8 vectors: steps of 4 vectors until one differs or the last
// stretch of 4, which may overlap bytes already found equal, is reached.
template <class V>
std::int32_t compare_long(const unsigned char* a, const unsigned char* b,
                          std::size_t count) noexcept {
  constexpr std::size_t step = 4 * V::width;
  std::size_t done = 0;
  while (done + step < count && vectors_equal<V, 4>(a + done, b + done)) done += step;
  if (done + step >= count) done = count - step;
  const std::size_t at = first_difference_in_vectors<V, 4>(a + done, b + done);
  return at < step ? difference_at<V>(a, b, done + at) : 0;
}

// The kernel (kernels.hpp). The smallest class comes first and runs without
// a taken branch; a class that lies wholly within the routines' in-place
// sizes is left out.
template <class V>
std::int32_t compare_kernel(const void* first, const void* second, std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  if (2 * w > longest_in_place && count <= 2 * w) return compare_stretches<V, 1>(a, b, count);
  if (count <= 4 * w) return compare_stretches<V, 2>(a, b, count);
  if (count <= 8 * w) return compare_stretches<V, 4>(a, b, count);
  return compare_long<V>(a, b, count);
}

}  // namespace memstr::detail
