#pragma once

// Comparing two blocks with the vectors of one level (sse2_ops.hpp), as
// templates over its set. Every load lies within both blocks: a last
// stretch is compared backwards from `count`, overlapping bytes already
// found equal. Equal stretches are laid out straight through; a difference
// ends the comparison, so its branch is the one taken.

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

// memcmp's result when the blocks first differ at `at`: the byte
// difference there.
template <class V>
std::int32_t difference_at(const unsigned char* a, const unsigned char* b,
                           std::size_t at) noexcept {
  return byte_difference(a[at], b[at]);
}

// The index of the first difference within the n vectors at `a` and `b`,
// or n * width when they are equal; one test covers all n when they are.
// This and every function below are always inlined into the kernel: the
// size tests and the comparisons are then one straight run, and a call
// needs no jump to another function, which costs time on a busy processor
// whose branch predictor holds fewer of them.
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
  if (V::mask(all) == V::all_set) [[likely]] {
    return n * w;
  }
  for (std::size_t i = 0;; ++i) {
    const std::uint32_t mask = V::mask(equal[i]);
    if (mask != V::all_set) return i * w + first_clear_bit<V>(mask);
  }
}

// memcmp's result from the n vectors ending at `count`, the bytes before
// them being equal.
template <class V, std::size_t n>
[[gnu::always_inline]] inline std::int32_t compare_last_vectors(const unsigned char* a,
                                                                const unsigned char* b,
                                                                std::size_t count) noexcept {
  const std::size_t tail = count - n * V::width;
  const std::size_t at = first_difference_in_vectors<V, n>(a + tail, b + tail);
  return at < n * V::width ? difference_at<V>(a, b, tail + at) : 0;
}

// From n to 2n vectors: memcmp's result from n vectors at the start and n
// ending at `count`.
template <class V, std::size_t n>
[[gnu::always_inline]] inline std::int32_t compare_stretches(const unsigned char* a,
                                                             const unsigned char* b,
                                                             std::size_t count) noexcept {
  const std::size_t at = first_difference_in_vectors<V, n>(a, b);
  if (at < n * V::width) [[unlikely]] {
    return difference_at<V>(a, b, at);
  }
  return compare_last_vectors<V, n>(a, b, count);
}

// Whether the n vectors at `a` and `b` are equal.
template <class V, std::size_t n>
[[gnu::always_inline]] inline bool vectors_equal(const unsigned char* a,
                                                 const unsigned char* b) noexcept {
  constexpr std::size_t w = V::width;
  auto all = V::equal_bytes(V::load(a), V::load(b));
  for (std::size_t i = 1; i < n; ++i) {
    all = V::both(all, V::equal_bytes(V::load(a + i * w), V::load(b + i * w)));
  }
  return V::mask(all) == V::all_set;
}

// For more than 8 vectors: the first vector, then steps of 4 vectors from
// where `a` is aligned to the vector width (so that its loads do not
// straddle cache lines, nor those of `b` when both are equally misaligned),
// until one differs or the last stretch of 4, which may overlap bytes
// already found equal, is reached.
template <class V>
[[gnu::always_inline]] inline std::int32_t compare_long(const unsigned char* a,
                                                        const unsigned char* b,
                                                        std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t step = 4 * w;
  const std::size_t first = first_difference_in_vectors<V, 1>(a, b);
  if (first < w) [[unlikely]] {
    return difference_at<V>(a, b, first);
  }
  // One moving address: `b`'s lies a fixed distance from `a`'s, so the loop
  // advances a single register.
  const std::uintptr_t distance =
      reinterpret_cast<std::uintptr_t>(b) - reinterpret_cast<std::uintptr_t>(a);
  const unsigned char* p = a + w - (reinterpret_cast<std::uintptr_t>(a) & (w - 1));
  const unsigned char* const last = a + count - step;
  const auto partner = [distance](const unsigned char* q) {
    // The whole point: the address in `b` derived from the one in `a`.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<const unsigned char*>(reinterpret_cast<std::uintptr_t>(q) + distance);
  };
  while (p < last && vectors_equal<V, 4>(p, partner(p))) p += step;
  if (p >= last) return compare_last_vectors<V, 4>(a, b, count);
  const auto done = static_cast<std::size_t>(p - a);
  return difference_at<V>(a, b, done + first_difference_in_vectors<V, 4>(p, partner(p)));
}

// The kernel (kernels.hpp). Long blocks go straight to their loop. Up to 8
// vectors, the vectors from the start are compared as the size tests go,
// each size class finishing with the vectors that end at `count` (a class
// that lies wholly within the routines' in-place sizes is left out). The
// hints only place the smaller classes' endings out of line, so that equal
// blocks take at most one branch.
template <class V>
std::int32_t compare_kernel(const void* first, const void* second, std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  if (count > 8 * w) return compare_long<V>(a, b, count);
  std::size_t at = first_difference_in_vectors<V, 1>(a, b);
  if (at < w) [[unlikely]] {
    return difference_at<V>(a, b, at);
  }
  if (2 * w > longest_in_place && count <= 2 * w) [[unlikely]] {
    return compare_last_vectors<V, 1>(a, b, count);
  }
  at = w + first_difference_in_vectors<V, 1>(a + w, b + w);
  if (at < 2 * w) [[unlikely]] {
    return difference_at<V>(a, b, at);
  }
  if (count <= 4 * w) [[unlikely]] {
    return compare_last_vectors<V, 2>(a, b, count);
  }
  at = 2 * w + first_difference_in_vectors<V, 2>(a + 2 * w, b + 2 * w);
  if (at < 4 * w) [[unlikely]] {
    return difference_at<V>(a, b, at);
  }
  return compare_last_vectors<V, 4>(a, b, count);
}

}  // namespace memstr::detail
