#pragma once

// Filling, shared by memset and memset32: the 4-byte `pattern` repeated
// from `start` on over `count` bytes, where `count` is a multiple of 4
// unless the pattern's bytes are all the same. In place two overlapping
// stretches of the widest stores that fit; longer blocks through the
// level's kernel. Returns `start`.

#include <cstddef>
#include <cstdint>

#include "fill_blocks.hpp"
#include "kernels.hpp"
#include "sse2_ops.hpp"
#include "unaligned.hpp"

namespace memstr::detail {

inline void* fill(void* start, std::size_t count, std::uint32_t pattern) noexcept {
  if (count > longest_in_place) [[likely]] {
    return in_use(active_kernels.fill)(start, count, pattern);
  }
  auto* dest = static_cast<unsigned char*>(start);
  if (count >= 16) return fill_stretches<Sse2, 1>(dest, count, pattern);
  if (count >= 8) {
    const std::uint64_t twice = pattern * 0x0000000100000001uLL;
    store64(dest, twice);
    store64(dest + count - 8, twice);
  } else if (count >= 4) {
    store32(dest, pattern);
    store32(dest + count - 4, pattern);
  } else if (count >= 1) {
    // The first, middle and last byte cover 1 to 3 bytes without a branch
    // (memset only: memset32's counts are multiples of 4).
    const auto byte = static_cast<unsigned char>(pattern);
    dest[0] = byte;
    dest[count / 2] = byte;
    dest[count - 1] = byte;
  }
  return start;
}

}  // namespace memstr::detail
