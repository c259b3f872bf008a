#pragma once

// Filling, shared by memset and memset32: the 4-byte `pattern` repeated
// from `dest` on over `count` bytes, where `count` is a multiple of 4
// unless the pattern's bytes are all the same. Returns `dest`.

#include <cstddef>
#include <cstdint>

#include "dispatch/kernels.hpp"
#include "routines/short_paths.hpp"

namespace memstr::detail {
namespace {

inline void* fill(void* dest, std::size_t count, std::uint32_t pattern) noexcept {
  if (needs_kernel(count)) [[likely]] {
    return in_use(active_kernels.fill)(dest, count, pattern);
  }
  return fill_short(dest, count, pattern);
}

}  // namespace
}  // namespace memstr::detail
