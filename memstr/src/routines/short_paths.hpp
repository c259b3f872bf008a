#pragma once

// The routines' short paths: blocks of at most short_limit bytes, handled
// without a kernel by the head/tail pairs of by_short_size
// (blocks/size_ladders.hpp). Each returns the routine's result.
//
// Where the short paths' level has masked stores (ops/masked_stores.hpp;
// a build fixed at AVX-512, short_path_level.hpp), memset's covers any short
// length in one masked store instead, where the lanes past the block lie in
// its page: a masked store whose masked-off lanes reach into the next page
// takes about four times as long, and where that page is not mapped about a
// hundred times. Within a vector of a page's end it takes the ladder. The
// copies keep the ladder: a masked load of bytes a masked store has just
// written waits for the store to finish, which took memmove 2.3 times
// glibc's time over a mix of 0-64 B moves within one buffer, and at 16-32 B
// the mask cost more than the pair of vectors.

#include <cstddef>
#include <cstdint>

#include "blocks/align.hpp"
#include "blocks/head_tail.hpp"
#include "blocks/size_ladders.hpp"
#include "ops/masked_stores.hpp"
#include "short_path_level.hpp"

namespace memstr::detail {
namespace {

static_assert(!has_masked_stores<ShortPathLevel> || short_limit <= ShortPathLevel::width,
              "one masked store must cover every short length");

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

// A template over the short paths' level only so that, at a level without
// masked stores, the call of them is never compiled.
template <class V = ShortPathLevel>
inline void* fill_short(void* dest, std::size_t count, std::uint32_t pattern) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  if constexpr (has_masked_stores<V>) {
    if (fits_in_page(out, V::width)) [[likely]] {
      V::store_first(out, V::splat(pattern), count);
      return dest;
    }
  }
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
