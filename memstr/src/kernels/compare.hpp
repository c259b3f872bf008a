#pragma once

// The compare kernel (dispatch/kernel_table.hpp) over a level's vector
// operations V: blocks of growing size from the start and a tail ending at
// `count` up to longest_head_tail<V>, the aligned loop beyond it. Every
// load lies within both blocks: a tail overlaps bytes already found equal.

#include <cstddef>
#include <cstdint>

#include "blocks/aligned_loop.hpp"
#include "blocks/block_types.hpp"
#include "blocks/head_tail.hpp"
#include "blocks/size_ladders.hpp"
#include "kernels/kernel_attributes.hpp"
#include "ops/byte_difference.hpp"

namespace memstr::detail {
namespace {

// The offset of the first byte where the blocks of B at `at` differ, or
// no_difference where they agree.
template <class B>
[[gnu::always_inline]] inline std::size_t difference_in_block(const unsigned char* a,
                                                              const unsigned char* b,
                                                              std::size_t at) noexcept {
  const std::size_t in = B::equal_prefix(a + at, b + at);
  return in < B::size ? at + in : no_difference;
}

// The result over the bytes left from the block of B ending at `count`,
// where every byte before it is known equal.
template <class B>
[[gnu::always_inline]] inline std::int32_t compare_tail(const unsigned char* a,
                                                        const unsigned char* b,
                                                        std::size_t count) noexcept {
  const std::size_t at = difference_in_block<B>(a, b, count - B::size);
  return at != no_difference ? byte_difference(a[at], b[at]) : 0;
}

// The first vector, then steps from where `a` is aligned to the vector
// width (so that its loads do not straddle cache lines, nor those of `b`
// when both are equally misaligned) until one differs, then the tail.
template <class V>
[[gnu::always_inline]] inline std::int32_t compare_forward(const unsigned char* a,
                                                           const unsigned char* b,
                                                           std::size_t count) noexcept {
  using Step = LoopStep<V>;
  const std::size_t first = difference_in_block<Vectors<V, 1>>(a, b, 0);
  if (first != no_difference) [[unlikely]] {
    return byte_difference(a[first], b[first]);
  }
  const std::size_t tail = count - Step::size;
  const std::size_t at = loop_forward<V>(
      a, count, [&](std::size_t i) { return Step::equal_from_aligned(a + i, b + i); });
  const std::size_t from = at < tail ? at : tail;
  const std::size_t stop = difference_in_block<Step>(a, b, from);
  return stop != no_difference ? byte_difference(a[stop], b[stop]) : 0;
}

// Up to longest_head_tail<V>, each block from the start is compared once:
// 1, 2, then 4 vectors, and after each the test whether a tail of that size
// ending at `count` covers the rest. The shortest run straight through from
// the entry to their tail, since the shorter a block the more a taken branch
// costs it.
template <class V>
MEMSTR_KERNEL std::int32_t compare_kernel(const void* first, const void* second,
                                          std::size_t count) noexcept {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  constexpr std::size_t w = V::width;
  static_assert(longest_head_tail<V> == 8 * w);
  static_assert(ladders_cover<V>(), "the ladder leaves lengths of this width uncovered");
  if (count > longest_head_tail<V>) return compare_forward<V>(a, b, count);
  std::size_t at = 0;
  if constexpr (w > short_limit) {
    if (count <= w) [[likely]] {
      return compare_head_tail<Vectors<typename V::Half, 1>>(a, b, count);
    }
  }
  if constexpr (2 * w > short_limit) {
    at = difference_in_block<Vectors<V, 1>>(a, b, 0);
    if (at != no_difference) [[unlikely]] {
      return byte_difference(a[at], b[at]);
    }
    if (count <= 2 * w) [[likely]] {
      return compare_tail<Vectors<V, 1>>(a, b, count);
    }
    at = difference_in_block<Vectors<V, 1>>(a, b, w);
  } else {
    // Longer than short_limit, so at least 2 vectors.
    at = difference_in_block<Vectors<V, 2>>(a, b, 0);
  }
  if (at != no_difference) [[unlikely]] {
    return byte_difference(a[at], b[at]);
  }
  if (count <= 4 * w) [[likely]] {
    return compare_tail<Vectors<V, 2>>(a, b, count);
  }
  at = difference_in_block<Vectors<V, 2>>(a, b, 2 * w);
  if (at != no_difference) [[unlikely]] {
    return byte_difference(a[at], b[at]);
  }
  return compare_tail<Vectors<V, 4>>(a, b, count);
}

}  // namespace
}  // namespace memstr::detail
