#pragma once

// Filling, for memset and memset32: the 4-byte `pattern` repeated from
// `dest` on over `count` bytes, where `count` is a multiple of 4 unless the
// pattern's bytes are all the same. Returns `dest`. Both share the kernel;
// memset32's short path knows its length is whole words.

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

inline void* fill_words(void* dest, std::size_t words, std::uint32_t pattern) noexcept {
  if (needs_kernel(words * 4)) [[likely]] {
    return in_use(active_kernels.fill)(dest, words * 4, pattern);
  }
  return fill_words_short(dest, words, pattern);
}

}  // namespace
}  // namespace memstr::detail
