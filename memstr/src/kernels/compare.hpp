#pragma once

// The compare kernel (dispatch/kernel_table.hpp) over a level's vector
// operations V, memcmp's whole work: one vector of each block up to the
// vector width, blocks of growing size from the start and a tail ending at
// `count` up to longest_head_tail<V>, the aligned loop beyond it. Past one
// vector every load lies within both blocks: a tail overlaps bytes already
// found equal. The one vector may read past the blocks' ends, never into a
// page they do not reach, and is not instrumented for AddressSanitizer,
// which would report those bytes (kernels/string_scan.hpp says the same of
// the string kernels).

#include <concepts>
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

// A level that loads the first bytes of a block alone (V::load_first:
// AVX-512's masked load), 0 in the lanes past them: its one vector then
// reads no byte past the blocks, and a load whose first bytes lie in one
// cache line costs no more for the next.
template <class V>
concept loads_first_bytes = requires(const unsigned char* p) {
  { V::load_first(p, std::size_t{}) } -> std::same_as<typename V::Vec>;
};

// At most one vector, where the whole vectors at `a` and `b` lie in their
// pages: one comparison of every lane, of which only the first `count`
// count. Lanes past `count` agree where the level loads the first bytes
// alone, and otherwise are read but never change the result.
template <class V>
[[gnu::always_inline]] inline typename V::Vec load_block_start(
    const unsigned char* p, [[maybe_unused]] std::size_t count) noexcept {
  if constexpr (loads_first_bytes<V>) {
    return V::load_first(p, count);
  } else {
    return V::load(p);
  }
}

template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline std::int32_t
compare_in_one_vector(const unsigned char* a, const unsigned char* b, std::size_t count) noexcept {
  const std::size_t at =
      equal_mask<V>(load_block_start<V>(a, count), load_block_start<V>(b, count)).set_prefix();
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

// Up to one vector, where a vector of either block would run into the next
// page: as the routines' short sizes are compared, or past short_limit by a
// pair of half vectors. A function of its own, which the kernel jumps to:
// with its ladder inlined, GCC would save registers and align the stack on
// the kernel's entry, for every length.
template <class V>
[[gnu::noinline]] std::int32_t compare_at_page_end(const unsigned char* a, const unsigned char* b,
                                                   std::size_t count) noexcept {
  if constexpr (V::width > short_limit) {
    if (count > short_limit) return compare_head_tail<Vectors<typename V::Half, 1>>(a, b, count);
  }
  return compare_short(a, b, count);
}

// Longer than one vector and than short_limit. Up to longest_head_tail<V>,
// each block from the start is compared once: 1, 2, then 4 vectors, and
// after each the test whether a tail of that size ending at `count` covers
// the rest. The shortest run straight through from the entry to their tail,
// since the shorter a block the more a taken branch costs it.
template <class V>
[[gnu::always_inline]] inline std::int32_t compare_past_one_vector(const unsigned char* a,
                                                                   const unsigned char* b,
                                                                   std::size_t count) noexcept {
  constexpr std::size_t w = V::width;
  static_assert(longest_head_tail<V> == 8 * w);
  static_assert(ladders_cover<V>(), "the ladder leaves lengths of this width uncovered");
  if (count > longest_head_tail<V>) return compare_forward<V>(a, b, count);
  std::size_t at = 0;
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
// comparison of a vector of each, and otherwise a function of its own; past
// one vector up to short_limit bytes, where a vector is shorter than that, a
// pair of vectors; then the growing blocks and the aligned loop.
template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) std::int32_t compare_kernel(
    const void* first, const void* second, std::size_t count) noexcept {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  constexpr std::size_t w = V::width;
  static_assert(short_limit <= 2 * w, "one pair of vectors must cover the short sizes past one");
  // One test takes 1 to w bytes; a count of 0, which reads nothing, wraps
  // round to the longest and is told apart only past it.
  const std::size_t last = count - 1;
  if (last < w) [[likely]] {
    if (vectors_fit_in_pages<V>(a, b)) [[likely]] {
      return compare_in_one_vector<V>(a, b, count);
    }
    return compare_at_page_end<V>(a, b, count);
  }
  if (count == 0) return 0;
  if constexpr (w < short_limit) {
    if (count <= short_limit) [[likely]] {
      return compare_head_tail<Vectors<V, 1>>(a, b, count);
    }
  }
  return compare_past_one_vector<V>(a, b, count);
}

}  // namespace
}  // namespace memstr::detail
