#pragma once

// The string kernels that scan one string (dispatch/kernel_table.hpp):
// strlen, strchr and strrchr a vector at a time, as templates over a level's
// vector operations (levels/kernel_set.hpp), and what strcmp's kernel
// (kernels/string_compare.hpp) shares with them.
//
// A string's length is not known in advance, so these read whole vectors
// that may run past its terminator. A read never crosses into a page the
// string does not reach. strlen, strchr and strrchr read a vector where the
// string starts only if it ends in the same page, and every other one at a
// multiple of its width (or of a group's), which keeps it inside one page.
// strcmp reads a vector of either string only where it ends in the page
// its first byte is in, or once the bytes before the next page show that
// both strings go on into it. The bytes past the terminator, and the bytes
// before the string's start that an aligned read takes in, are read but
// never affect the result.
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

// strlen's and strchr's main loops read this many vectors at a time and
// test them together, through their bytewise minimum: one test per group
// instead of one per vector.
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

[[gnu::always_inline]] inline std::size_t highest_bit_of_pair(std::uint64_t mask) noexcept {
  return static_cast<unsigned>(63 - __builtin_clzll(mask));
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
  if (fits_in_page(start, w)) {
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

// The bits of `mask` up to and including its lowest set bit: with a mask of
// terminators, the bytes of the string and its terminator (all bits where
// there is none).
[[gnu::always_inline]] inline std::uint64_t up_to_lowest_bit(std::uint64_t mask) noexcept {
  return mask ^ (mask - 1);
}

// One pass forwards, remembering the last match seen: a position within the
// first vectors, which are tested one by one, and, past them, only the last
// pair of vectors that holds a match, searched again once the terminator is
// found. Pairs, not strchr's groups of four: the pair that ends the string
// is resolved through one 64-bit mask of each kind, and a string that ends
// soon after the single vectors reads less past its end.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline const char*
find_last_byte_eagerly(const char* string, unsigned char byte) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t pair = 2 * w;
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  if (byte == 0) {
    const auto unchanged = [](typename V::Vec v) { return v; };
    return reinterpret_cast<const char*>(first_stop<V, V::load>(start, unchanged));
  }
  const typename V::Vec wanted = V::splat(byte * 0x01010101u);
  const auto matches = [&](typename V::Vec v) { return V::mask(V::equal_bytes(v, wanted)); };
  const auto terminator_or_byte = [&](typename V::Vec v) {
    return V::min_bytes(v, V::differing_bits(v, wanted));
  };
  const unsigned char* last = nullptr;
  // Tests the vector `v` of the bytes from `base` on, with the bits of
  // `skipped` bytes before them shifted out: records its last match before
  // any terminator, and tells whether it holds one.
  const auto ends_in = [&](typename V::Vec v, const unsigned char* base, std::size_t skipped) {
    const std::uint32_t terminators = zero_mask<V>(v) >> skipped;
    std::uint32_t found = matches(v) >> skipped;
    // The terminator's bit and those below it; byte is not 0, so the
    // terminator itself never matches.
    if (terminators != 0) found &= terminators ^ (terminators - 1);
    if (found != 0) last = base + highest_bit(found);
    return terminators != 0;
  };
  // The first vector: where the string starts if that stays in its page,
  // else the aligned one holding the start. A short string ends in it, so
  // both its masks are wanted at once.
  const unsigned char* at = aligned_down(start, w);
  const bool ended = fits_in_page(start, w)
                         ? ends_in(V::load_once(start), start, 0)
                         : ends_in(V::load_once(at), start, static_cast<std::size_t>(start - at));
  if (ended) return reinterpret_cast<const char*>(last);
  // The next vectors hold neither the terminator nor a match more often
  // than not: one test finds either, as strchr's does, and only a vector
  // that holds one is tested for each.
  at += w;
  for (std::size_t i = 0; i < 2; ++i, at += w) {
    const typename V::Vec v = V::load_once(at);
    if (zero_mask<V>(terminator_or_byte(v)) != 0 && ends_in(v, at, 0)) {
      return reinterpret_cast<const char*>(last);
    }
  }
  // Whole aligned pairs, the first of which may read again the vector just
  // tested; it then holds its matches too, and later ones.
  const unsigned char* last_pair = nullptr;
  std::uint64_t terminators = 0;
  std::uint64_t found = 0;
  for (at = aligned_down(at, pair);; at += pair) {
    const typename V::Vec a = V::load_once(at);
    const typename V::Vec b = V::load_once(at + w);
    const typename V::Vec smallest = V::min_bytes(terminator_or_byte(a), terminator_or_byte(b));
    if (zero_mask<V>(smallest) == 0) continue;
    terminators = zero_mask<V>(a) | std::uint64_t{zero_mask<V>(b)} << w;
    found = matches(a) | std::uint64_t{matches(b)} << w;
    if (terminators != 0) break;
    last_pair = at;
  }
  // The pair holds the terminator: a match in it before the terminator is
  // the last, else the last in the last pair with one, else the last among
  // the single vectors.
  found &= terminators ^ (terminators - 1);
  if (found != 0) return reinterpret_cast<const char*>(at + highest_bit_of_pair(found));
  if (last_pair == nullptr) return reinterpret_cast<const char*>(last);
  found = matches(V::load(last_pair)) | std::uint64_t{matches(V::load(last_pair + w))} << w;
  return reinterpret_cast<const char*>(last_pair + highest_bit_of_pair(found));
}

// The matches in the pair of vectors `a` and `b` up to its terminator, as
// one mask: none where `hits`, their matches, shows none.
template <class V>
[[gnu::always_inline]] inline std::uint64_t matches_up_to_terminator(
    typename V::Vec a, typename V::Vec b, typename V::Vec hits, typename V::Vec wanted) noexcept {
  constexpr std::size_t w = V::width;
  if (V::mask(hits) == 0) return 0;
  const std::uint64_t terminators = zero_mask<V>(a) | std::uint64_t{zero_mask<V>(b)} << w;
  const std::uint64_t found =
      V::mask(V::equal_bytes(a, wanted)) | std::uint64_t{V::mask(V::equal_bytes(b, wanted))} << w;
  return found & up_to_lowest_bit(terminators);
}

// One pass forwards. The first three vectors are tested for the terminator
// only, and their matches taken only once it is found; past them, only the
// last pair of vectors that holds a match is remembered, and searched again
// once the terminator is found. Pairs, not strchr's groups of four: the pair
// that ends the string is resolved through one 64-bit mask of each kind, and
// a string that ends soon after the single vectors reads less past its end.
// A `byte` of 0 needs no path of its own: the terminator is then its own
// last match.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline const char*
find_last_byte_later(const char* string, unsigned char byte) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t pair = 2 * w;
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const typename V::Vec wanted = V::splat_byte(byte);
  const auto matches = [&](typename V::Vec v) { return V::mask(V::equal_bytes(v, wanted)); };
  const auto last_from = [](const unsigned char* base, std::uint64_t found) {
    return found != 0 ? reinterpret_cast<const char*>(base + highest_bit_of_pair(found)) : nullptr;
  };
  // The first vector: where the string starts if that stays in its page,
  // else the aligned one holding the start, with the bits of the bytes
  // before it shifted out.
  const unsigned char* at = aligned_down(start, w);
  typename V::Vec v0;
  std::size_t skipped = 0;
  if (fits_in_page(start, w)) {
    v0 = V::load_once(start);
    const std::uint32_t ends = zero_mask<V>(v0);
    if (ends != 0) return last_from(start, matches(v0) & up_to_lowest_bit(ends));
  } else {
    v0 = V::load_once(at);
    skipped = static_cast<std::size_t>(start - at);
    const std::uint32_t ends = zero_mask<V>(v0) >> skipped;
    if (ends != 0) return last_from(start, (matches(v0) >> skipped) & up_to_lowest_bit(ends));
  }
  const auto in_first = [&] { return std::uint64_t{matches(v0) >> skipped}; };
  // The next two vectors, one at a time; a match in either counts only once
  // one of them, or a later pair, holds the terminator.
  at += w;
  const unsigned char* const singles = at;
  // The last match before the pairs, or null. Most strings that reach the
  // pairs hold no match among these vectors: one mask tells that of the
  // two single vectors.
  const auto in_singles = [&]() -> const char* {
    const typename V::Vec v1 = V::load(singles);
    const typename V::Vec v2 = V::load(singles + w);
    if (V::mask(V::either(V::equal_bytes(v1, wanted), V::equal_bytes(v2, wanted))) == 0) {
      return last_from(start, in_first());
    }
    const std::uint64_t found = matches(v1) | std::uint64_t{matches(v2)} << w;
    return reinterpret_cast<const char*>(singles + highest_bit_of_pair(found));
  };
  {
    const typename V::Vec v1 = V::load_once(at);
    const std::uint32_t ends1 = zero_mask<V>(v1);
    if (ends1 != 0) {
      const std::uint64_t found = matches(v1) & up_to_lowest_bit(ends1);
      return found != 0 ? last_from(at, found) : last_from(start, in_first());
    }
    const typename V::Vec v2 = V::load_once(at + w);
    const std::uint32_t ends2 = zero_mask<V>(v2);
    if (ends2 != 0) {
      const std::uint64_t found = (matches(v1) | std::uint64_t{matches(v2)} << w) &
                                  up_to_lowest_bit(std::uint64_t{ends2} << w);
      return found != 0 ? last_from(at, found) : last_from(start, in_first());
    }
  }
  // Whole aligned pairs, the first of which may read again the vector just
  // tested; it then holds its matches too, and later ones. Each pair gives
  // its matches and its terminators as a vector each, so that one test
  // finds either and the pair that ends the string shows at once whether
  // it holds a match at all.
  const typename V::Vec zero = V::splat(0);
  const unsigned char* last_pair = nullptr;
  for (at = aligned_down(at + 2 * w, pair);; at += pair) {
    const typename V::Vec a = V::load_once(at);
    const typename V::Vec b = V::load_once(at + w);
    const typename V::Vec hits = V::either(V::equal_bytes(a, wanted), V::equal_bytes(b, wanted));
    const typename V::Vec ends = V::equal_bytes(V::min_bytes(a, b), zero);
    if (V::mask(V::either(hits, ends)) == 0) [[likely]] {
      continue;
    }
    if (V::mask(ends) == 0) {
      last_pair = at;
      continue;
    }
    // The pair holds the terminator: a match in it up to the terminator is
    // the last, else the last in the last pair with one, else the last
    // among the first vectors.
    const std::uint64_t found = matches_up_to_terminator<V>(a, b, hits, wanted);
    if (found != 0) return reinterpret_cast<const char*>(at + highest_bit_of_pair(found));
    if (last_pair == nullptr) return in_singles();
    const std::uint64_t earlier =
        matches(V::load(last_pair)) | std::uint64_t{matches(V::load(last_pair + w))} << w;
    return reinterpret_cast<const char*>(last_pair + highest_bit_of_pair(earlier));
  }
}

// strrchr's kernel. The two scans above measured so on an AMD Zen 3: at
// AVX2, testing the first vectors for the terminator alone and their
// matches later is a fifth to a third faster at 32 and 64 bytes, faster in
// every mix and no slower beyond; at SSE2, whose two-operand forms cost the
// later scan's pair loop a copy of each vector kept, and whose first
// vectors cover only 48 bytes, the eager scan is faster from 64 bytes on
// and in the mixes.
template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) const char* find_last_byte_kernel(
    const char* string, unsigned char byte) noexcept {
  if constexpr (V::nondestructive) {
    return find_last_byte_later<V>(string, byte);
  } else {
    return find_last_byte_eagerly<V>(string, byte);
  }
}

}  // namespace
}  // namespace memstr::detail
