#pragma once

// The copy and move kernels (dispatch/kernel_table.hpp) over a level's
// vector operations V: a head/tail pair up to longest_head_tail<V>, the
// aligned loop beyond it, aligned to the destination's vector boundaries,
// or the string instruction in the lengths where the level runs it.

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

// The pair's operation always inlined: GCC 12 otherwise makes the pair of
// four 64-byte vectors a function of its own, and every call of the kernel,
// its shortest included, then sets up an aligned frame and the operation's
// captures on the stack.
template <class V>
[[gnu::always_inline]] inline void copy_by_vector_count(unsigned char* out, const unsigned char* in,
                                                        std::size_t count) noexcept {
  by_vector_count<V>(
      count, [&](auto block) __attribute__((always_inline)) {
        copy_head_tail<decltype(block)>(out, in, count);
      });
}

// Forward, correct also when the destination overlaps the source from below:
// the first vector and the tail are loaded before the loop and stored after
// it, since by then the loop's stores may have overwritten them in the
// source.
template <class V, bool streaming>
[[gnu::always_inline]] inline void copy_forward(unsigned char* out, const unsigned char* in,
                                                std::size_t count) noexcept {
  using Step = LoopStep<V>;
  using First = Vectors<V, 1>;
  const auto first = First::load(in);
  const std::size_t tail = count - Step::size;
  const auto tail_value = Step::load(in + tail);
  loop_forward<V>(out, count, [&](std::size_t at) {
    Step::template store_aligned<streaming>(out + at, Step::load(in + at));
    return true;
  });
  finish_stores<V, streaming>();
  Step::store(out + tail, tail_value);
  First::store(out, first);
}

// The string instruction from the destination's first cache-line boundary
// past its start to the last cache line's worth, which, with the first
// one, is loaded before and stored after it as vectors: the instruction
// then starts on a whole line, and the blocks may overlap as for
// copy_forward.
template <class V>
[[gnu::always_inline]] inline void copy_by_string_instruction(unsigned char* out,
                                                              const unsigned char* in,
                                                              std::size_t count) noexcept {
  using Line = Vectors<V, cache_line / V::width>;
  const auto first = Line::load(in);
  const std::size_t tail = count - Line::size;
  const auto tail_value = Line::load(in + tail);
  const std::size_t at = distance_to_next_boundary(out, cache_line);
  copy_bytes_forward(out + at, in + at, tail - at);
  Line::store(out + tail, tail_value);
  Line::store(out, first);
}

// Backward, correct also when the destination overlaps the source from
// above. The mirror of copy_forward: the first step's worth and the last
// vector are kept for the end.
template <class V>
[[gnu::always_inline]] inline void copy_backward(unsigned char* out, const unsigned char* in,
                                                 std::size_t count) noexcept {
  using Step = LoopStep<V>;
  using Last = Vectors<V, 1>;
  const auto head = Step::load(in);
  const auto last = Last::load(in + count - Last::size);
  loop_backward<V>(out, count, [&](std::size_t at) {
    Step::template store_aligned<false>(out + at, Step::load(in + at));
  });
  Step::store(out, head);
  Last::store(out + count - Last::size, last);
}

// How far the destination lies past the source, modulo the address space.
[[gnu::always_inline]] inline std::size_t distance(const unsigned char* out,
                                                   const unsigned char* in) noexcept {
  return reinterpret_cast<std::uintptr_t>(out) - reinterpret_cast<std::uintptr_t>(in);
}

template <class V>
MEMSTR_KERNEL void* copy_kernel(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  if (count <= longest_head_tail<V>) {
    copy_by_vector_count<V>(out, in, count);
  } else if (copies_by_string_instruction(count, distance(out, in))) {
    copy_by_string_instruction<V>(out, in, count);
  } else if (streams(2 * count)) {
    copy_forward<V, true>(out, in, count);
  } else {
    copy_forward<V, false>(out, in, count);
  }
  return dest;
}

template <class V>
MEMSTR_KERNEL void* move_kernel(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  // Each difference wraps around when its first address is the lower.
  const auto o = reinterpret_cast<std::uintptr_t>(out);
  const auto i = reinterpret_cast<std::uintptr_t>(in);
  if (count <= longest_head_tail<V>) {
    copy_by_vector_count<V>(out, in, count);
  } else if (o - i < count) {
    copy_backward<V>(out, in, count);
  } else if (copies_by_string_instruction(count, o - i)) {
    copy_by_string_instruction<V>(out, in, count);
  } else if (i - o >= count && streams(2 * count)) {
    // Streaming only where the blocks do not overlap: otherwise the loop
    // would read back what it has just stored around the caches.
    copy_forward<V, true>(out, in, count);
  } else {
    copy_forward<V, false>(out, in, count);
  }
  return dest;
}

}  // namespace
}  // namespace memstr::detail
