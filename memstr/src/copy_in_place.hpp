#pragma once

// Copying up to longest_in_place bytes in place, shared by memcpy and
// memmove: two overlapping stretches of the widest accesses that fit, every
// load before the first store, so that the blocks may overlap either way.

#include <cstddef>

#include "copy_blocks.hpp"
#include "sse2_ops.hpp"
#include "unaligned.hpp"

namespace memstr::detail {

inline void* copy_in_place(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  if (count >= 16) return copy_stretches<Sse2, 1>(out, in, count);
  if (count >= 8) {
    const auto head = load64(in);
    const auto tail = load64(in + count - 8);
    store64(out, head);
    store64(out + count - 8, tail);
  } else if (count >= 4) {
    const auto head = load32(in);
    const auto tail = load32(in + count - 4);
    store32(out, head);
    store32(out + count - 4, tail);
  } else if (count >= 1) {
    // The first, middle and last byte cover 1 to 3 bytes without a branch.
    const unsigned char first = in[0];
    const unsigned char middle = in[count / 2];
    const unsigned char last = in[count - 1];
    out[0] = first;
    out[count / 2] = middle;
    out[count - 1] = last;
  }
  return dest;
}

}  // namespace memstr::detail
