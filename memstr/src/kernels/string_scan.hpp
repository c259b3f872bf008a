#pragma once

// The string kernels that scan one string (dispatch/kernel_table.hpp):
// strlen, strchr and strrchr a vector at a time, as templates over a level's
// vector operations (ops/sse2.hpp), and what strcmp's kernel
// (kernels/string_compare.hpp) shares with them.
//
// A string's length is not known in advance, so these read whole vectors
// that may run past its terminator. A read never crosses into a page the
// string does not reach. strlen and strchr read a vector where the string
// starts only if it ends in the same page, and every other one at a multiple
// of its width (or of a group's), which keeps it inside one page. strcmp
// reads a vector of either string only where it ends in the page its first
// byte is in, or once the bytes before the next page show that both strings
// go on into it. The bytes past the terminator, and the bytes before the
// string's start that an aligned read takes in, are read but never affect
// the result.
// AddressSanitizer reports such reads, so these functions are not
// instrumented; the guard-page boundary tests
// (memstr/tests/string_*boundary_test.cpp) show that they stay within the
// pages the strings occupy.
//
// Each kernel is one function: the scans are inlined into it, so that a
// short string costs no call beyond the jump to the kernel.

#include <cstddef>
#include <cstdint>

#include "blocks/align.hpp"
#include "kernels/kernel_attributes.hpp"

namespace memstr::detail {
namespace {

// The main loops read this many vectors at a time and test them together,
// through their bytewise minimum: one test per group instead of one per
// vector.
inline constexpr std::size_t vectors_per_group = 4;

template <class V>
[[gnu::always_inline]] inline std::uint32_t zero_mask(typename V::Vec v) noexcept {
  return V::mask(V::equal_bytes(v, V::splat(0)));
}

[[gnu::always_inline]] inline std::size_t lowest_bit(std::uint64_t mask) noexcept {
  // Through unsigned, which widens for free: the bit scan's int result
  // would otherwise be sign-extended.
  return static_cast<unsigned>(__builtin_ctzll(mask));
}

[[gnu::always_inline]] inline std::size_t highest_bit(std::uint32_t mask) noexcept {
  return static_cast<unsigned>(31 - __builtin_clz(mask));
}

// A mask of the lowest `count` bits, `count` below 32.
[[gnu::always_inline]] inline std::uint32_t low_bits(std::size_t count) noexcept {
  return (std::uint32_t{1} << count) - 1;
}

// The position of the first 0 byte in a group of four vectors that holds
// one; their masks joined in pairs, so that one bit scan finds it in a pair.
template <class V>
[[gnu::always_inline]] inline std::size_t first_zero_in_group(typename V::Vec a, typename V::Vec b,
                                                              typename V::Vec c,
                                                              typename V::Vec d) noexcept {
  constexpr std::size_t w = V::width;
  const std::uint64_t first_pair = zero_mask<V>(a) | std::uint64_t{zero_mask<V>(b)} << w;
  if (first_pair != 0) return lowest_bit(first_pair);
  const std::uint64_t second_pair = zero_mask<V>(c) | std::uint64_t{zero_mask<V>(d)} << w;
  return 2 * w + lowest_bit(second_pair);
}

// The first byte from `start` that `clear` turns into 0: `clear` takes a
// vector and returns it with the bytes the scan stops at set to 0, and no
// others. Every load is in this function, made by `load` (V::load_once where
// `clear` uses its vector twice); the lambdas only work on loaded vectors.
template <class V, auto load, class Clear>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline const unsigned char*
first_stop(const unsigned char* start, Clear clear) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t group = vectors_per_group * w;
  const auto stops = [&](typename V::Vec v) { return zero_mask<V>(clear(v)); };
  // The first vector: read where the string starts if that stays in its
  // page, else the aligned one holding the start, with the bytes before it
  // shifted out of the mask.
  const unsigned char* at = aligned_down(start, w);
  if (room_in_page(start) >= w) {
    const std::uint32_t found = stops(load(start));
    if (found != 0) return start + lowest_bit(found);
  } else {
    const std::uint32_t found = stops(load(at)) >> static_cast<std::size_t>(start - at);
    if (found != 0) return start + lowest_bit(found);
  }
  // A group's worth of single aligned vectors, so that short strings end
  // before the group loop; then whole aligned groups, the first of which may
  // read again some of the vectors just tested.
  at += w;
  for (std::size_t i = 0; i < vectors_per_group; ++i, at += w) {
    const std::uint32_t found = stops(load(at));
    if (found != 0) return at + lowest_bit(found);
  }
  for (at = aligned_down(at, group);; at += group) {
    const typename V::Vec smallest =
        V::min_bytes(V::min_bytes(clear(load(at)), clear(load(at + w))),
                     V::min_bytes(clear(load(at + 2 * w)), clear(load(at + 3 * w))));
    if (zero_mask<V>(smallest) != 0) break;
  }
  // The group holds the stop. Its vectors read again, not kept from the
  // loop: with SSE2's two-operand instructions keeping them costs the loop
  // a copy of each.
  for (;; at += w) {
    const std::uint32_t found = stops(load(at));
    if (found != 0) return at + lowest_bit(found);
  }
}

template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) std::size_t string_length_kernel(
    const char* string) noexcept {
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const auto unchanged = [](typename V::Vec v) { return v; };
  return static_cast<std::size_t>(first_stop<V, V::load>(start, unchanged) - start);
}

template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) const char* find_byte_kernel(
    const char* string, unsigned char byte) noexcept {
  const typename V::Vec wanted = V::splat(byte * 0x01010101u);
  // Each byte of `v`, made 0 where it equals `byte`: there the exclusive or
  // is 0, and the minimum keeps it; elsewhere the minimum is 0 only where
  // `v` is.
  const auto terminator_or_byte = [&](typename V::Vec v) {
    return V::min_bytes(v, V::differing_bits(v, wanted));
  };
  const unsigned char* at = first_stop<V, V::load_once>(
      reinterpret_cast<const unsigned char*>(string), terminator_or_byte);
  return *at == byte ? reinterpret_cast<const char*>(at) : nullptr;
}

// strlen's scan, then backwards from the terminator to the string's start,
// a vector at a time and then groups, each vector aligned to its width: the
// last occurrence is in the first vector going down that holds one.
template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) const char* find_last_byte_kernel(
    const char* string, unsigned char byte) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t group = vectors_per_group * w;
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const auto unchanged = [](typename V::Vec v) { return v; };
  const unsigned char* const end = first_stop<V, V::load>(start, unchanged);
  if (byte == 0) return reinterpret_cast<const char*>(end);
  const typename V::Vec wanted = V::splat(byte * 0x01010101u);
  // 0 in each byte that holds `byte`. The lambda only works on loaded
  // vectors: the loads are this function's, which the sanitizers leave
  // alone.
  const auto unwanted = [&](typename V::Vec v) { return V::differing_bits(v, wanted); };
  const unsigned char* const lowest = aligned_down(start, w);
  const unsigned char* at = aligned_down(end, w);
  // The terminator does not match: bits from it on lie past the string.
  std::uint32_t found =
      zero_mask<V>(unwanted(V::load(at))) & low_bits(static_cast<std::size_t>(end - at));
  while (at != lowest) {
    if (found != 0) return reinterpret_cast<const char*>(at + highest_bit(found));
    // Whole groups that lie above the lowest vector and hold no match.
    while (static_cast<std::size_t>(at - lowest) > group) {
      const unsigned char* below = at - group;
      const typename V::Vec smallest = V::min_bytes(
          V::min_bytes(unwanted(V::load(below)), unwanted(V::load(below + w))),
          V::min_bytes(unwanted(V::load(below + 2 * w)), unwanted(V::load(below + 3 * w))));
      if (zero_mask<V>(smallest) != 0) break;
      at = below;
    }
    at -= w;
    found = zero_mask<V>(unwanted(V::load(at)));
  }
  // Bits below the start lie before the string.
  found &= ~low_bits(static_cast<std::size_t>(start - lowest));
  return found != 0 ? reinterpret_cast<const char*>(at + highest_bit(found)) : nullptr;
}

}  // namespace
}  // namespace memstr::detail
