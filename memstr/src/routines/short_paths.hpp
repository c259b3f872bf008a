#pragma once

// The routines' short paths: blocks of at most short_limit bytes, handled
// without a kernel by the head/tail pairs of by_short_size
// (blocks/size_ladders.hpp). Each returns the routine's result.

#include <cstddef>
#include <cstdint>

#include "blocks/head_tail.hpp"
#include "blocks/size_ladders.hpp"

namespace memstr::detail {
namespace {

// Shared by memcpy and memmove: every byte is loaded before the first is
// stored, so the blocks may overlap either way.
inline void* copy_short(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  by_short_size(
      count, [&](auto block) { copy_head_tail<decltype(block)>(out, in, count); },
      [&] { copy_first_middle_last(out, in, count); });
  return dest;
}

inline void* fill_short(void* dest, std::size_t count, std::uint32_t pattern) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  by_short_size(
      count, [&](auto block) { fill_head_tail<decltype(block)>(out, count, pattern); },
      [&] { fill_first_middle_last(out, count, pattern); });
  return dest;
}

// memset32's: `words` copies of the 4-byte `pattern`.
inline void* fill_words_short(void* dest, std::size_t words, std::uint32_t pattern) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  by_short_word_count(
      words, [&](auto block) { fill_head_tail<decltype(block)>(out, words * 4, pattern); },
      [&] { fill_first_middle_last_words(out, words, pattern); });
  return dest;
}

inline std::int32_t compare_short(const void* first, const void* second,
                                  std::size_t count) noexcept {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  return by_short_size(
      count, [&](auto block) { return compare_head_tail<decltype(block)>(a, b, count); },
      [&] { return compare_first_middle_last(a, b, count); });
}

}  // namespace
}  // namespace memstr::detail
