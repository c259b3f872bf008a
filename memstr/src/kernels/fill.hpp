#pragma once

// The fill kernel (dispatch/kernel_table.hpp) over a level's vector
// operations V: a head/tail pair up to longest_head_tail<V>, the aligned
// loop beyond it, or the string instruction in the lengths where the level
// runs it.

#include <cstddef>
#include <cstdint>

#include "blocks/aligned_loop.hpp"
#include "blocks/head_tail.hpp"
#include "blocks/size_ladders.hpp"
#include "kernels/kernel_attributes.hpp"
#include "ops/string_thresholds.hpp"
#include "string_instructions.hpp"

namespace memstr::detail {
namespace {

// `pattern` as it must stand at `offset` bytes past the start of the fill:
// rotated by whole bytes, so that memset32's words keep their order at an
// offset that is not a multiple of 4.
constexpr std::uint32_t pattern_at(std::uint32_t pattern, std::size_t offset) noexcept {
  const auto shift = static_cast<unsigned>(offset % 4) * 8;
  return shift == 0 ? pattern : (pattern >> shift) | (pattern << (32 - shift));
}

// A first vector and the tail stored at any alignment, the steps between
// them aligned.
template <class V, bool streaming>
[[gnu::always_inline]] inline void fill_forward(unsigned char* out, std::size_t count,
                                                std::uint32_t pattern) noexcept {
  using Step = LoopStep<V>;
  const auto value = Step::splat(pattern);
  const auto aligned = Step::splat(pattern_at(pattern, distance_to_next_boundary(out, V::width)));
  Vectors<V, 1>::store(out, Vectors<V, 1>::splat(pattern));
  loop_forward<V>(out, count, [&](std::size_t at) {
    Step::template store_aligned<streaming>(out + at, aligned);
    return true;
  });
  finish_stores<V, streaming>();
  Step::store(out + count - Step::size, value);
}

// The string instruction's words from the first cache-line boundary past
// `out` on, the first and the last cache line's worth stored as vectors at
// any alignment. The words end at most 7 bytes into that last line.
template <class V>
[[gnu::always_inline]] inline void fill_by_string_instruction(unsigned char* out, std::size_t count,
                                                              std::uint32_t pattern) noexcept {
  using Line = Vectors<V, cache_line / V::width>;
  const auto value = Line::splat(pattern);
  const std::size_t at = distance_to_next_boundary(out, cache_line);
  const std::size_t tail = count - Line::size;
  Line::store(out, value);
  const std::uint64_t word = Word<std::uint64_t>::splat(pattern_at(pattern, at));
  store_words(out + at, word, (tail - at + 7) / 8);
  Line::store(out + tail, value);
}

template <class V>
MEMSTR_KERNEL void* fill_kernel(void* dest, std::size_t count, std::uint32_t pattern) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  if (count <= longest_head_tail<V>) {
    by_vector_count<V>(count,
                       [&](auto block) { fill_head_tail<decltype(block)>(out, count, pattern); });
  } else if (streams(count)) {
    fill_forward<V, true>(out, count, pattern);
  } else if (fills_by_string_instruction(count)) {
    fill_by_string_instruction<V>(out, count, pattern);
  } else {
    fill_forward<V, false>(out, count, pattern);
  }
  return dest;
}

}  // namespace
}  // namespace memstr::detail
