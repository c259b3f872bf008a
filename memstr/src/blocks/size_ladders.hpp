#pragma once

// The size ladders every routine shares: which head/tail pair
// (blocks/head_tail.hpp) covers a given length. Each takes the routine's
// operation as `head_tail(block)`, called with a default-constructed block
// type, and for the shortest lengths as `first_middle_last()`.

#include <cstddef>
#include <cstdint>

#include "baseline.hpp"
#include "blocks/block_types.hpp"

namespace memstr::detail {

// Up to this many bytes a routine works without a kernel, with scalars and
// the 16-byte vectors of the processor family's baseline level
// (baseline.hpp of the family), which every processor of the family has: on
// such short blocks
// wider vectors gain less than the jump to a kernel costs. Its short path
// follows by_short_size; longer blocks go to its kernel.
inline constexpr std::size_t short_limit = 32;

// The one test every routine with a short path makes: whether `count` bytes
// go to its kernel.
[[gnu::always_inline]] constexpr bool needs_kernel(std::size_t count) noexcept {
  return count > short_limit;
}

namespace {

// 0 to short_limit bytes.
template <class HeadTail, class FirstMiddleLast>
[[gnu::always_inline]] inline auto by_short_size(std::size_t count, HeadTail head_tail,
                                                 FirstMiddleLast first_middle_last) noexcept {
  static_assert(short_limit <= 2 * Baseline::width, "the widest pair must cover every short size");
  // Each size class is one branch from the routine's test, the longest
  // straight through: the longest short blocks are the most common, and
  // every further taken branch costs a short block as much as its accesses.
  // The branches are unlikely, not cold ([[unlikely]]): a cold class would
  // jump to a shared return rather than return itself.
  if (__builtin_expect_with_probability(count < 4, 1, 0.25)) {
    return first_middle_last();
  }
  if (__builtin_expect_with_probability(count < 8, 1, 0.25)) {
    return head_tail(Word<std::uint32_t>{});
  }
  if (__builtin_expect_with_probability(count < Baseline::width, 1, 0.25)) {
    return head_tail(Word<std::uint64_t>{});
  }
  return head_tail(Vectors<Baseline, 1>{});
}

// 0 to short_limit / 4 words, memset32's short lengths. A length that is a
// multiple of 4 needs only two classes: from 4 words on a pair of 16-byte
// vectors covers it, below that the first, middle and last word do, so every
// short fill of words takes one branch from the routine's test where
// by_short_size takes up to three.
template <class HeadTail, class FirstMiddleLast>
[[gnu::always_inline]] inline auto by_short_word_count(std::size_t words, HeadTail head_tail,
                                                       FirstMiddleLast first_middle_last) noexcept {
  static_assert(short_limit <= 2 * Baseline::width, "the widest pair must cover every short size");
  static_assert(Baseline::width <= 4 * sizeof(std::uint32_t), "4 words must fill a vector");
  if (__builtin_expect_with_probability(words < 4, 1, 0.25)) {
    return first_middle_last();
  }
  return head_tail(Vectors<Baseline, 1>{});
}

// The longest block the kernels cover with a head/tail pair; longer ones
// take the aligned loop (blocks/aligned_loop.hpp).
template <class V>
inline constexpr std::size_t longest_head_tail = 8 * V::width;

// Whether the kernels' ladders cover every length from short_limit to
// longest_head_tail<V> at V's width. Pairs of 1, 2 and 4 vectors cover
// [w, 8w] and so the kernels' lengths for a vector of at most short_limit
// bytes; for a longer one, a pair of V::Half, the level's operations at
// half its width, covers (short_limit, w]. A vector longer than
// 2 * short_limit would leave lengths between short_limit and its half
// uncovered.
template <class V>
[[nodiscard]] constexpr bool ladders_cover() noexcept {
  if constexpr (V::width > short_limit) {
    return V::width <= 2 * short_limit && 2 * V::Half::width == V::width;
  } else {
    return true;
  }
}

// More than short_limit bytes, at most longest_head_tail<V>: the smallest
// pair of n vectors that covers `count`, or of half vectors below one
// vector. A pair that lies wholly within the short sizes is left out.
template <class V, class HeadTail>
[[gnu::always_inline]] inline auto by_vector_count(std::size_t count, HeadTail head_tail) noexcept {
  constexpr std::size_t w = V::width;
  static_assert(ladders_cover<V>(), "the ladder leaves lengths of this width uncovered");
  // The smallest pair runs straight through from the kernel's entry: the
  // shorter a block, the more a taken branch costs it.
  if constexpr (w > short_limit) {
    if (count <= w) [[likely]] {
      return head_tail(Vectors<typename V::Half, 1>{});
    }
  }
  if constexpr (2 * w > short_limit) {
    if (count <= 2 * w) [[likely]] {
      return head_tail(Vectors<V, 1>{});
    }
  }
  if (count <= 4 * w) [[likely]] {
    return head_tail(Vectors<V, 2>{});
  }
  return head_tail(Vectors<V, 4>{});
}

}  // namespace
}  // namespace memstr::detail
