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
#include "ops/lane_compares.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

// strlen's and strchr's main loops read this many vectors at a time and
// test them together, through their bytewise minimum: one test per group
// instead of one per vector.
inline constexpr std::size_t vectors_per_group = 4;

template <class V>
[[gnu::always_inline]] inline typename V::Mask zero_mask(typename V::Vec v) noexcept {
  return equal_mask<V>(v, V::splat_byte(0));
}

// Has the compiler compute `value` at this point and keep it in a register:
// the empty assembly statement claims to change it.
template <class T>
[[gnu::always_inline]] inline void set_here(T& value) noexcept {
  asm("" : "+r"(value));
}

// The byte in `lane` of the vector read at `base`: where first_stop's
// callers want the stop itself.
inline constexpr auto position_of = [](const unsigned char* base, std::size_t lane) {
  return base + lane;
};

// The first group of `group` bytes from `at`, a multiple of `group`, that
// holds a stop, as `holds_stop` tells of the group at an address.
template <std::size_t group, class HoldsStop>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline const unsigned char*
group_holding_stop(const unsigned char* at, HoldsStop holds_stop) noexcept {
  if constexpr (group < 128) {
    // A turn of the loop tests two groups, each on its own: a 4 KiB string
    // then ends after 32 turns, not 64, with half the loop's additions. On
    // an AMD EPYC (family 17h) SSE2 strlen took 1.4 times the C library's
    // time at 4 KiB with a group a turn, and kept pace with it at two;
    // AVX2's 128-byte groups take 32 turns already. The first group is
    // tested before the loop: with the loop's first test as its own, GCC
    // jumps into the middle of the loop, and the mix of 64 to 256 bytes
    // took 6 to 8 percent longer.
    if (!holds_stop(at)) {
      // The caller reads the group's first vector again. Kept from the
      // loop, as GCC would keep it, it costs each group a load of its own
      // in place of one an instruction takes as its memory operand; the
      // group before the loop keeps it, which strings of a few groups, as
      // the mixes are, reach their result sooner with.
      for (at += group;; at += 2 * group) {
        if (holds_stop(at)) {
          set_here(at);
          break;
        }
        if (holds_stop(at + group)) {
          at += group;
          set_here(at);
          break;
        }
      }
    }
    return at;
  } else {
    for (;; at += group) {
      if (holds_stop(at)) return at;
    }
  }
}

// The first byte from `start` that `clear` turns into 0, as `stop_at`
// gives it from the vector holding it and its lane: `clear` takes a vector
// and returns it with the bytes the scan stops at set to 0, and no others.
// Every load is in this function, made by `load` (V::load_once where
// `clear` uses its vector twice); the lambdas only work on loaded vectors.
// The result is worked out where each vector is tested, so that a string
// ending in the first one costs only its own sum: strlen's length is then
// the lane itself.
template <class V, auto load, bool hold_address, class Clear, class StopAt>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline auto first_stop(
    const unsigned char* start, Clear clear, StopAt stop_at) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t group = vectors_per_group * w;
  const auto stops = [&](typename V::Vec v) { return zero_mask<V>(clear(v)); };
  // The first vector: read where the string starts if that stays in its
  // page, else the aligned one holding the start, with the bytes before it
  // shifted out of the mask.
  const unsigned char* at = aligned_down(start, w);
  if (fits_in_page(start, w)) {
    const auto found = stops(load(start));
    if (found.any()) return stop_at(start, found.first());
  } else {
    const auto found = stops(load(at)).from(static_cast<std::size_t>(start - at));
    if (found.any()) return stop_at(start, found.first());
  }
  // A group's worth of single aligned vectors, so that short strings end
  // before the group loop; then whole aligned groups, the first of which may
  // read again some of the vectors just tested. Where `hold_address`, each
  // vector's address is set in one register before its test, so that every
  // one that holds the stop jumps straight to one shared result; left to
  // itself, GCC gives each a block of its own that adds its offset and jumps
  // on. On AMD Zen 5 that ran AVX2 strchr at 32 to 128 bytes a tenth to a
  // fifth faster, and strlen slower at AVX2 and AVX-512: strchr holds it,
  // and strlen at 16-byte vectors (string_length_kernel says why).
  at += w;
  for (std::size_t i = 0; i < vectors_per_group; ++i, at += w) {
    const auto found = stops(load(at));
    const unsigned char* base = at;
    if constexpr (hold_address) set_here(base);
    if (found.any()) return stop_at(base, found.first());
  }
  // Its loads are made here, so it carries first_stop's exemption from
  // AddressSanitizer: an instrumented build need not inline it.
  const auto holds_stop = [&](const unsigned char* p)
      __attribute__((always_inline, no_sanitize("address"))) {
    const typename V::Vec smallest =
        V::min_bytes(V::min_bytes(clear(load(p)), clear(load(p + w))),
                     V::min_bytes(clear(load(p + 2 * w)), clear(load(p + 3 * w))));
    return zero_mask<V>(smallest).any();
  };
  at = group_holding_stop<group>(aligned_down(at, group), holds_stop);
  // The group holds the stop. Its vectors read again, not kept from the
  // loop: with SSE2's two-operand instructions keeping them costs the loop
  // a copy of each.
  for (;; at += w) {
    const auto found = stops(load(at));
    if (found.any()) return stop_at(at, found.first());
  }
}

template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) std::size_t string_length_kernel(
    const char* string) noexcept {
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const auto unchanged = [](typename V::Vec v) { return v; };
  const auto length_to = [start](const unsigned char* base, std::size_t lane) {
    return static_cast<std::size_t>(base - start) + lane;
  };
  // One shared result where a group is shorter than 128 bytes (SSE2, the
  // 16-byte levels), whose four single vectors are where most short strings
  // end. On an AMD EPYC (family 17h) SSE2 strlen then took 0.89 of its time
  // over strings of 0 to 64 bytes (1.20 of the C library's time before,
  // 1.05 after) and 0.80 at 32 bytes, for 1.05 to 1.07 at 128 and 256 bytes
  // and in the 64 to 256 mix, which stay at 0.79 to 0.85 of the C
  // library's. At AVX2 it lost there in the mixes; at AVX2 and AVX-512 on
  // AMD Zen 5, at fixed sizes.
  constexpr bool hold_address = vectors_per_group * V::width < 128;
  return first_stop<V, V::load, hold_address>(start, unchanged, length_to);
}

template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) const char* find_byte_kernel(
    const char* string, unsigned char byte) noexcept {
  const typename V::Vec wanted = V::splat_byte(byte);
  // Each byte of `v`, made 0 where it equals `byte`: there the exclusive or
  // is 0, and the minimum keeps it; elsewhere the minimum is 0 only where
  // `v` is.
  const auto terminator_or_byte = [&](typename V::Vec v) {
    return V::min_bytes(v, V::differing_bits(v, wanted));
  };
  // The stop is the byte or the terminator, whichever comes first.
  const auto found_at = [byte](const unsigned char* base, std::size_t lane) {
    return base[lane] == byte ? reinterpret_cast<const char*>(base + lane) : nullptr;
  };
  return first_stop<V, V::load_once, true>(reinterpret_cast<const unsigned char*>(string),
                                           terminator_or_byte, found_at);
}

// One pass forwards, remembering the last match seen: a position within the
// first vectors, which are tested one by one, and, past them, only the last
// pair of vectors that holds a match, searched again once the terminator is
// found. Pairs, not strchr's groups of four: the pair that ends the string
// is resolved through one pair mask of each kind, and a string that ends
// soon after the single vectors reads less past its end.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline const char*
find_last_byte_eagerly(const char* string, unsigned char byte) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t pair = 2 * w;
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  if (byte == 0) [[unlikely]] {
    const auto unchanged = [](typename V::Vec v) { return v; };
    return reinterpret_cast<const char*>(
        first_stop<V, V::load, false>(start, unchanged, position_of));
  }
  const typename V::Vec wanted = V::splat_byte(byte);
  const auto matches = [&](typename V::Vec v) { return equal_mask<V>(v, wanted); };
  const auto terminator_or_byte = [&](typename V::Vec v) {
    return V::min_bytes(v, V::differing_bits(v, wanted));
  };
  const unsigned char* last = nullptr;
  // Tests the vector `v` of the bytes from `base` on, with the bits of
  // `skipped` bytes before them shifted out: records its last match before
  // any terminator, and tells whether it holds one.
  const auto ends_in = [&](typename V::Vec v, const unsigned char* base, std::size_t skipped) {
    const auto terminators = zero_mask<V>(v).from(skipped);
    auto found = matches(v).from(skipped);
    // The terminator's lane and those below it; byte is not 0, so the
    // terminator itself never matches.
    if (terminators.any()) found = found & terminators.up_to_first();
    if (found.any()) last = base + found.last();
    return terminators.any();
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
    if (zero_mask<V>(terminator_or_byte(v)).any() && ends_in(v, at, 0)) {
      return reinterpret_cast<const char*>(last);
    }
  }
  // Whole aligned pairs, the first of which may read again the vector just
  // tested; it then holds its matches too, and later ones.
  const unsigned char* last_pair = nullptr;
  typename V::Mask::Pair terminators{};
  typename V::Mask::Pair found{};
  for (at = aligned_down(at, pair);; at += pair) {
    const typename V::Vec a = V::load_once(at);
    const typename V::Vec b = V::load_once(at + w);
    const typename V::Vec smallest = V::min_bytes(terminator_or_byte(a), terminator_or_byte(b));
    if (!zero_mask<V>(smallest).any()) continue;
    terminators = zero_mask<V>(a).followed_by(zero_mask<V>(b));
    found = matches(a).followed_by(matches(b));
    if (terminators.any()) break;
    last_pair = at;
  }
  // The pair holds the terminator: a match in it before the terminator is
  // the last, else the last in the last pair with one, else the last among
  // the single vectors.
  found = found & terminators.up_to_first();
  if (found.any()) return reinterpret_cast<const char*>(at + found.last());
  if (last_pair == nullptr) return reinterpret_cast<const char*>(last);
  found = matches(V::load(last_pair)).followed_by(matches(V::load(last_pair + w)));
  return reinterpret_cast<const char*>(last_pair + found.last());
}

// The matches in the pair of vectors `a` and `b` up to its terminator, as
// one mask: none where `hits`, their matches, shows none.
template <class V, class Lanes>
[[gnu::always_inline]] inline typename V::Mask::Pair matches_up_to_terminator(
    typename V::Vec a, typename V::Vec b, Lanes hits, typename V::Vec wanted) noexcept {
  if (!mask_of<V>(hits).any()) return {};
  const auto terminators = zero_mask<V>(a).followed_by(zero_mask<V>(b));
  const auto found = equal_mask<V>(a, wanted).followed_by(equal_mask<V>(b, wanted));
  return found & terminators.up_to_first();
}

// One pass forwards. The first three vectors are tested for the terminator
// only, and their matches taken only once it is found; past them, only the
// last pair of vectors that holds a match is remembered, and searched again
// once the terminator is found. Pairs, not strchr's groups of four: the pair
// that ends the string is resolved through one pair mask of each kind, and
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
  const auto matches = [&](typename V::Vec v) { return equal_mask<V>(v, wanted); };
  const auto last_from = [](const unsigned char* base, auto found) {
    return found.any() ? reinterpret_cast<const char*>(base + found.last()) : nullptr;
  };
  // The first vector: where the string starts if that stays in its page,
  // else the aligned one holding the start, with the bits of the bytes
  // before it shifted out. A string that ends in it, or in the next, is
  // laid out as the fall-through, so that a short string reaches its result
  // without a taken branch; a longer one takes one or two, beside its
  // loop's. (Left to itself, GCC moves these returns past the pair loop.)
  const unsigned char* at = aligned_down(start, w);
  typename V::Vec v0;
  std::size_t skipped = 0;
  if (fits_in_page(start, w)) {
    // Set before the test: GCC otherwise sets it on the way to the next
    // vector, in a block of its own past the short strings' return, which
    // costs every longer string two jumps where the masks are registers of
    // their own (AVX-512).
    set_here(skipped);
    v0 = V::load_once(start);
    const auto ends = zero_mask<V>(v0);
    if (ends.any()) [[likely]] {
      return last_from(start, matches(v0) & ends.up_to_first());
    }
  } else {
    v0 = V::load_once(at);
    skipped = static_cast<std::size_t>(start - at);
    const auto ends = zero_mask<V>(v0).from(skipped);
    if (ends.any()) return last_from(start, matches(v0).from(skipped) & ends.up_to_first());
  }
  const auto in_first = [&] { return matches(v0).from(skipped); };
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
    if (!mask_of<V>(either_lanes<V>(equal_lanes<V>(v1, wanted), equal_lanes<V>(v2, wanted)))
             .any()) {
      return last_from(start, in_first());
    }
    const auto found = matches(v1).followed_by(matches(v2));
    return reinterpret_cast<const char*>(singles + found.last());
  };
  {
    const typename V::Vec v1 = V::load_once(at);
    const auto ends1 = zero_mask<V>(v1);
    if (ends1.any()) [[likely]] {
      const auto found = matches(v1) & ends1.up_to_first();
      return found.any() ? last_from(at, found) : last_from(start, in_first());
    }
    const typename V::Vec v2 = V::load_once(at + w);
    const auto ends2 = zero_mask<V>(v2);
    if (ends2.any()) {
      const auto found = matches(v1).followed_by(matches(v2)) &
                         typename V::Mask{}.followed_by(ends2).up_to_first();
      return found.any() ? last_from(at, found) : last_from(start, in_first());
    }
  }
  // Whole aligned pairs, the first of which may read again the vector just
  // tested; it then holds its matches too, and later ones. Each pair gives
  // its matches and its terminators as a vector each, so that one test
  // finds either and the pair that ends the string shows at once whether
  // it holds a match at all.
  const typename V::Vec zero = V::splat_byte(0);
  const unsigned char* last_pair = nullptr;
  for (at = aligned_down(at + 2 * w, pair);; at += pair) {
    const typename V::Vec a = V::load_once(at);
    const typename V::Vec b = V::load_once(at + w);
    const auto hits = either_lanes<V>(equal_lanes<V>(a, wanted), equal_lanes<V>(b, wanted));
    const auto ends = equal_lanes<V>(V::min_bytes(a, b), zero);
    if (!mask_of<V>(either_lanes<V>(hits, ends)).any()) [[likely]] {
      continue;
    }
    if (!mask_of<V>(ends).any()) {
      last_pair = at;
      continue;
    }
    // The pair holds the terminator: a match in it up to the terminator is
    // the last, else the last in the last pair with one, else the last
    // among the first vectors.
    const auto found = matches_up_to_terminator<V>(a, b, hits, wanted);
    if (found.any()) return reinterpret_cast<const char*>(at + found.last());
    if (last_pair == nullptr) return in_singles();
    const auto earlier = matches(V::load(last_pair)).followed_by(matches(V::load(last_pair + w)));
    return reinterpret_cast<const char*>(last_pair + earlier.last());
  }
}

// strrchr's kernel: the scan its level names (ops/last_byte_scan.hpp). The
// x86-64 levels' choices measured so on an AMD Zen 3: at
// AVX2, testing the first vectors for the terminator alone and their
// matches later is a fifth to a third faster at 32 and 64 bytes, faster in
// every mix and no slower beyond; at SSE2, whose two-operand forms cost the
// later scan's pair loop a copy of each vector kept, and whose first
// vectors cover only 48 bytes, the eager scan is faster from 64 bytes on
// and in the mixes.
template <class V>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) const char* find_last_byte_kernel(
    const char* string, unsigned char byte) noexcept {
  if constexpr (V::last_byte_scan == LastByteScan::later) {
    return find_last_byte_later<V>(string, byte);
  } else {
    return find_last_byte_eagerly<V>(string, byte);
  }
}

}  // namespace
}  // namespace memstr::detail
