#pragma once

// The compare kernel (dispatch/kernel_table.hpp) over a level's vector
// operations V: a head/tail pair up to longest_head_tail<V>, the aligned
// loop beyond it. Every load lies within both blocks: the tail ends at
// `count`, overlapping bytes already found equal.

#include <cstddef>
#include <cstdint>

#include "blocks/aligned_loop.hpp"
#include "blocks/head_tail.hpp"
#include "blocks/size_ladders.hpp"
#include "kernels/kernel_attributes.hpp"
#include "ops/byte_difference.hpp"

namespace memstr::detail {
namespace {

// The first vector, then steps from where `a` is aligned to the vector
// width (so that its loads do not straddle cache lines, nor those of `b`
// when both are equally misaligned) until one differs, then the tail.
template <class V>
[[gnu::always_inline]] inline std::int32_t compare_forward(const unsigned char* a,
                                                           const unsigned char* b,
                                                           std::size_t count) noexcept {
  using Step = LoopStep<V>;
  const std::size_t first = Vectors<V, 1>::first_difference(a, b);
  if (first < V::width) [[unlikely]] {
    return byte_difference(a[first], b[first]);
  }
  const std::size_t tail = count - Step::size;
  const std::size_t at =
      loop_forward<V>(a, count, [&](std::size_t i) { return Step::equal(a + i, b + i); });
  const std::size_t from = at < tail ? at : tail;
  const std::size_t stop = from + Step::first_difference(a + from, b + from);
  return stop < from + Step::size ? byte_difference(a[stop], b[stop]) : 0;
}

template <class V>
MEMSTR_KERNEL std::int32_t compare_kernel(const void* first, const void* second,
                                          std::size_t count) noexcept {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  if (count > longest_head_tail<V>) return compare_forward<V>(a, b, count);
  return by_vector_count<V>(
      count, [&](auto block) { return compare_head_tail<decltype(block)>(a, b, count); });
}

}  // namespace
}  // namespace memstr::detail
