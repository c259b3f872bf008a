#pragma once

// A processor without string instructions for copies and fills: the
// portable loops stand in for them. Its family gives the string
// instructions no lengths (features.cpp), so the kernels never reach them.

#include <cstddef>
#include <cstdint>

#include "arch/generic/string_loops.hpp"

namespace memstr::detail {
namespace {

[[gnu::always_inline]] inline void copy_bytes_forward(unsigned char* out, const unsigned char* in,
                                                      std::size_t count) noexcept {
  portable::copy_bytes_forward(out, in, count);
}

[[gnu::always_inline]] inline void store_words(unsigned char* out, std::uint64_t word,
                                               std::size_t count) noexcept {
  portable::store_words(out, word, count);
}

}  // namespace
}  // namespace memstr::detail
