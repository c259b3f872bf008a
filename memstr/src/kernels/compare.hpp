#pragma once

// The compare kernel (dispatch/kernel_table.hpp) over a level's vector
// operations V, memcmp's whole work: one vector of each block up to the
// vector width, blocks of growing size from the start and a tail ending at
// `count` up to longest_head_tail<V>, the aligned loop beyond it. Past one
// vector every load lies within both blocks: a tail overlaps bytes already
// found equal. The one vector reads past the blocks' ends, never into a
// page they do not reach, and is not instrumented for AddressSanitizer,
// which would report those bytes (kernels/string_scan.hpp says the same of
// the string kernels).

#include <cstddef>
#include <cstdint>

#include "blocks/align.hpp"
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

// At most one vector, where the whole vectors at `a` and `b` lie in their
// pages: one comparison of every lane, of which only the first `count`
// count. The lanes past `count` are read but never change the result.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline std::int32_t
compare_in_one_vector(const unsigned char* a, const unsigned char* b, std::size_t count) noexcept {
  const std::size_t at = equal_mask<V>(V::load(a), V::load(b)).set_prefix();
  if (at >= count) [[likely]] {
    return 0;
  }
  return byte_difference(a[at], b[at]);
}

// Whether a whole vector at each of `a` and `b` lies in its page. The bits
// of both offsets together are at least either of them: a quick test, which
// lets through most pairs that fit, and the exact one for the rest.
template <class V>
[[gnu::always_inline]] inline bool vectors_fit_in_pages(const unsigned char* a,
                                                        const unsigned char* b) noexcept {
  const auto either = reinterpret_cast<std::uintptr_t>(a) | reinterpret_cast<std::uintptr_t>(b);
  if (either % page_size <= page_size - V::width) [[likely]] {
    return true;
  }
  return fits_in_page(a, V::width) && fits_in_page(b, V::width);
}

// At most short_limit bytes, read within both blocks: the routines' short
// sizes' ladder (blocks/size_ladders.hpp), where a vector would run into
// the next page.
[[gnu::always_inline]] inline std::int32_t compare_short(const unsigned char* a,
                                                         const unsigned char* b,
                                                         std::size_t count) noexcept {
  return by_short_size(
      count, [&](auto block) { return compare_head_tail<decltype(block)>(a, b, count); },
      [&] { return compare_first_middle_last(a, b, count); });
}

// Every length but those the kernel compares itself: the blocks of growing
// size and the aligned loop, and the lengths up to one vector whose vectors
// would run into the next page, as the routines' short sizes are. A
// function of its own, which the kernel jumps to: the kernel's short path
// then saves no registers for this one's, nor aligns the stack for its
// spills.
//
// Up to longest_head_tail<V>, each block from the start is compared once:
// 1, 2, then 4 vectors, and after each the test whether a tail of that size
// ending at `count` covers the rest. The shortest run straight through from
// the entry to their tail, since the shorter a block the more a taken branch
// costs it.
template <class V>
[[gnu::noinline]] std::int32_t compare_beyond_one_vector(const unsigned char* a,
                                                         const unsigned char* b,
                                                         std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  static_assert(longest_head_tail<V> == 8 * w);
  static_assert(ladders_cover<V>(), "the ladder leaves lengths of this width uncovered");
  if (count <= short_limit) return compare_short(a, b, count);
  if (count > longest_head_tail<V>) return compare_forward<V>(a, b, count);
  std::size_t at = 0;
  if constexpr (w > short_limit) {
    if (count <= w) return compare_head_tail<Vectors<typename V::Half, 1>>(a, b, count);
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

// Up to one vector, where those of both blocks lie in their pages, one
// comparison of a vector of each; past one vector up to short_limit bytes,
// where a vector is shorter than that, a pair of vectors; everything else in
// a function of its own.
template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) std::int32_t compare_kernel(
    const void* first, const void* second, std::size_t count) noexcept {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  constexpr std::size_t w = V::width;
  static_assert(short_limit <= 2 * w, "one pair of vectors must cover the short sizes past one");
  // A count of 0 reads nothing: less 1, it wraps to the longest length,
  // and so goes where the lengths past short_limit do, to the function
  // that compares it as the routines' short sizes.
  const std::size_t last = count - 1;
  if (last < w) [[likely]] {
    if (vectors_fit_in_pages<V>(a, b)) [[likely]] {
      return compare_in_one_vector<V>(a, b, count);
    }
  } else if (w < short_limit && last < short_limit) [[likely]] {
    return compare_head_tail<Vectors<V, 1>>(a, b, count);
  }
  return compare_beyond_one_vector<V>(a, b, count);
}

}  // namespace
}  // namespace memstr::detail
