#pragma once

// The loop of the blocks longer than the head/tail pairs cover: steps of
// four vectors (LoopStep<V>) at offsets where one of the blocks is aligned
// to the vector width, so that none of its accesses straddles two cache
// lines. The caller handles what lies outside the steps as blocks at any
// alignment: a first vector where the loop runs forward, the last step's
// worth of bytes as its tail, which may overlap bytes the steps covered.
//
//   0   next boundary                                   count - step  count
//   |first|----step----|----step----|----step----|--.       |<- tail ->|
//                                                 '-- stops once a step would
//                                                     reach into the tail

#include <cstddef>

#include "blocks/align.hpp"
#include "blocks/block_types.hpp"

namespace memstr::detail {
namespace {

template <class V>
using LoopStep = Vectors<V, 4>;

// Calls step(at) for each offset `at` from the first vector boundary of
// `anchor` past its first byte, in steps of LoopStep<V>::size, while `at`
// lies below the tail (count - LoopStep<V>::size) and step returns true.
// Returns the offset it stopped at: at or past the tail when every step
// went on.
template <class V, class Step>
[[gnu::always_inline]] inline std::size_t loop_forward(const unsigned char* anchor,
                                                       std::size_t count, Step step) noexcept {
  constexpr std::size_t step_size = LoopStep<V>::size;
  const std::size_t tail = count - step_size;
  std::size_t at = distance_to_next_boundary(anchor, V::width);
  while (at < tail && step(at)) at += step_size;
  return at;
}

// The mirror: step(at) for each offset from the last vector boundary of
// `anchor` below `anchor + count` down, while a whole step lies above the
// first step's worth of bytes, which the caller handles as its head.
template <class V, class Step>
[[gnu::always_inline]] inline void loop_backward(const unsigned char* anchor, std::size_t count,
                                                 Step step) noexcept {
  constexpr std::size_t step_size = LoopStep<V>::size;
  std::size_t at = count - distance_past_boundary(anchor + count, V::width);
  while (at > step_size) {
    at -= step_size;
    step(at);
  }
}

// Ends a loop's stores. Streaming stores are weakly ordered: this keeps the
// stores after it (one that publishes the block to another thread, say) from
// overtaking them.
template <class V, bool streaming>
[[gnu::always_inline]] inline void finish_stores() noexcept {
  if constexpr (streaming) V::streaming_done();
}

}  // namespace
}  // namespace memstr::detail
