#pragma once

// The string instructions' work (arch/x86_64/string_instructions.hpp) as
// plain loops: what processors without such instructions compile in their
// place, kept apart so that the tests can hold the instructions to them.

#include <cstddef>
#include <cstdint>

#include "ops/words.hpp"

namespace memstr::detail {
namespace {
namespace portable {

inline void copy_bytes_forward(unsigned char* out, const unsigned char* in,
                               std::size_t count) noexcept {
  for (; count != 0; --count) *out++ = *in++;
}

inline void store_words(unsigned char* out, std::uint64_t word, std::size_t count) noexcept {
  for (; count != 0; --count, out += 8) store64(out, word);
}

}  // namespace portable
}  // namespace
}  // namespace memstr::detail
