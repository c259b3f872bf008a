#pragma once

// strlen, strcmp and strchr a vector at a time, as templates over a level's
// vector operations (sse2_ops.hpp).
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

#include "byte_difference.hpp"
#include "string_kernels.hpp"

namespace memstr::detail {

// The smallest page of any x86-64 system.
inline constexpr std::uintptr_t page_size = 4096;
// The main loops read this many vectors at a time and test them together,
// through their bytewise minimum: one test per group instead of one per
// vector.
inline constexpr std::size_t vectors_per_group = 4;

// The helpers are templates over the level although only some use it, so
// that each level's file has its own copies (sse2_ops.hpp says why).
template <class V>
[[gnu::always_inline]] inline std::uint32_t zero_mask(typename V::Vec v) noexcept {
  return V::mask(V::equal_bytes(v, V::splat(0)));
}

template <class V>
[[gnu::always_inline]] inline std::size_t room_in_page(const unsigned char* p) noexcept {
  return static_cast<std::size_t>(page_size - reinterpret_cast<std::uintptr_t>(p) % page_size);
}

template <class V>
[[gnu::always_inline]] inline const unsigned char* aligned_down(const unsigned char* p,
                                                                std::size_t alignment) noexcept {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  // The aligned block may start before the string, outside the object `p`
  // points into, where pointer arithmetic is not defined.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<const unsigned char*>(address - address % alignment);
}

template <class V>
[[gnu::always_inline]] inline std::size_t lowest_bit(std::uint64_t mask) noexcept {
  // Through unsigned, which widens for free: the bit scan's int result
  // would otherwise be sign-extended.
  return static_cast<unsigned>(__builtin_ctzll(mask));
}

// The position of the first 0 byte in a group of four vectors that holds
// one; their masks joined in pairs, so that one bit scan finds it in a pair.
template <class V>
[[gnu::always_inline]] inline std::size_t first_zero_in_group(typename V::Vec a, typename V::Vec b,
                                                              typename V::Vec c,
                                                              typename V::Vec d) noexcept {
  constexpr std::size_t w = V::width;
  const std::uint64_t first_pair = zero_mask<V>(a) | std::uint64_t{zero_mask<V>(b)} << w;
  if (first_pair != 0) return lowest_bit<V>(first_pair);
  const std::uint64_t second_pair = zero_mask<V>(c) | std::uint64_t{zero_mask<V>(d)} << w;
  return 2 * w + lowest_bit<V>(second_pair);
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
  const unsigned char* at = aligned_down<V>(start, w);
  if (room_in_page<V>(start) >= w) {
    const std::uint32_t found = stops(load(start));
    if (found != 0) return start + lowest_bit<V>(found);
  } else {
    const std::uint32_t found = stops(load(at)) >> static_cast<std::size_t>(start - at);
    if (found != 0) return start + lowest_bit<V>(found);
  }
  // A group's worth of single aligned vectors, so that short strings end
  // before the group loop; then whole aligned groups, the first of which may
  // read again some of the vectors just tested.
  at += w;
  for (std::size_t i = 0; i < vectors_per_group; ++i, at += w) {
    const std::uint32_t found = stops(load(at));
    if (found != 0) return at + lowest_bit<V>(found);
  }
  for (at = aligned_down<V>(at, group);; at += group) {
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
    if (found != 0) return at + lowest_bit<V>(found);
  }
}

template <class V>
__attribute__((no_sanitize("address"))) std::size_t length_kernel(const char* string) noexcept {
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const auto unchanged = [](typename V::Vec v) { return v; };
  return static_cast<std::size_t>(first_stop<V, V::load>(start, unchanged) - start);
}

template <class V>
__attribute__((no_sanitize("address"))) const char* find_kernel(const char* string,
                                                                unsigned char byte) noexcept {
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

// `u` with a 0 in each byte where it differs from `v` or is the terminator:
// the comparison is 0 where they differ and 0xFF where they agree, so the
// minimum is 0 there only where `u` is.
template <class V>
[[gnu::always_inline]] inline typename V::Vec difference_or_end(typename V::Vec u,
                                                                typename V::Vec v) noexcept {
  return V::min_bytes(u, V::equal_bytes(u, v));
}

// What strcmp's scans return when they have found no stop yet.
inline constexpr std::size_t no_stop = SIZE_MAX;

// strcmp's two strings and the positions where they differ or `a` ends.
// Each vector of `b` feeds one operation, so it is read with V::load, which
// the compiler may fold into that operation.
template <class V>
struct StringPair {
  const unsigned char* a;
  const unsigned char* b;

  // The first stop in the vectors at position `i`, or no_stop.
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) std::size_t
  stop_in_vector(std::size_t i) const noexcept {
    const std::uint32_t stops =
        zero_mask<V>(difference_or_end<V>(V::load_once(a + i), V::load(b + i)));
    return stops != 0 ? i + lowest_bit<V>(stops) : no_stop;
  }

  // The first stop in the group of vectors at position `i`, or no_stop.
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) std::size_t
  stop_in_group(std::size_t i) const noexcept {
    constexpr std::size_t w = V::width;
    const unsigned char* x = a + i;
    const unsigned char* y = b + i;
    const auto p = difference_or_end<V>(V::load_once(x), V::load(y));
    const auto q = difference_or_end<V>(V::load_once(x + w), V::load(y + w));
    const auto r = difference_or_end<V>(V::load_once(x + 2 * w), V::load(y + 2 * w));
    const auto s = difference_or_end<V>(V::load_once(x + 3 * w), V::load(y + 3 * w));
    if (zero_mask<V>(V::min_bytes(V::min_bytes(p, q), V::min_bytes(r, s))) == 0) return no_stop;
    return i + first_zero_in_group<V>(p, q, r, s);
  }

  [[nodiscard, gnu::always_inline]] std::int32_t difference_at(std::size_t i) const noexcept {
    return byte_difference(a[i], b[i]);
  }
};

// The scan goes on from a vector boundary of `a`, at least a vector in: a's
// loads then never straddle two cache lines or run past its page's end, and
// every vector ending at b's page's end lies within what has been compared.
// This compares the bytes before that, and those of the next vectors too
// where both strings' pages have room; it returns the first stop, or
// no_stop and in `next` where the scan goes on.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline std::size_t compare_start(
    const StringPair<V>& pair, std::size_t& next) noexcept {
  constexpr std::size_t w = V::width;
  const auto a_address = reinterpret_cast<std::uintptr_t>(pair.a);
  // The first vector boundary of `a` past its first byte.
  const std::size_t aligned = w - a_address % w;
  // The bits of both offsets together are at least either of them.
  if ((a_address | reinterpret_cast<std::uintptr_t>(pair.b)) % page_size <=
      page_size - 2 * vectors_per_group * w) {
    // Single vectors, so that short strings end soon, then a group.
    // An array, not an initializer list, whose members would be functions
    // this file shares with others.
    const std::size_t starts[] = {0, aligned, aligned + w, aligned + 2 * w};
    for (const std::size_t at : starts) {
      const std::size_t stop = pair.stop_in_vector(at);
      if (stop != no_stop) return stop;
    }
    next = aligned + 3 * w + vectors_per_group * w;
    return pair.stop_in_group(aligned + 3 * w);
  }
  next = aligned + w;
  if (room_in_page<V>(pair.a) >= next && room_in_page<V>(pair.b) >= next) {
    const std::size_t stop = pair.stop_in_vector(0);
    return stop != no_stop ? stop : pair.stop_in_vector(aligned);
  }
  // A string starts so close to its page's end that the first vectors could
  // run past it: byte by byte.
  for (std::size_t i = 0; i < next; ++i) {
    if (pair.a[i] != pair.b[i] || pair.a[i] == 0) return i;
  }
  return no_stop;
}

// Compares from `i`, a vector boundary of `a`, as far as both strings'
// pages go, or the next vector where b's page ends inside it; returns the
// first stop, or no_stop and `i` moved on past what was compared.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline std::size_t compare_onward(
    const StringPair<V>& pair, std::size_t& i) noexcept {
  constexpr std::size_t w = V::width;
  const std::size_t a_room = room_in_page<V>(pair.a + i);  // a whole number of vectors
  const std::size_t b_room = room_in_page<V>(pair.b + i);
  if (b_room < w) {
    // The vectors ending where b's page does repeat bytes found equal and
    // not the terminator; if they hold no stop either, b goes on into the
    // next page, and the next vectors can be read whole.
    const std::size_t stop = pair.stop_in_vector(i + b_room - w);
    if (stop != no_stop) return stop;
    i += w;
    return pair.stop_in_vector(i - w);
  }
  // Whole groups, then whole vectors.
  const std::size_t end = i + (a_room < b_room / w * w ? a_room : b_room / w * w);
  for (; i + vectors_per_group * w <= end; i += vectors_per_group * w) {
    const std::size_t stop = pair.stop_in_group(i);
    if (stop != no_stop) return stop;
  }
  for (; i < end; i += w) {
    const std::size_t stop = pair.stop_in_vector(i);
    if (stop != no_stop) return stop;
  }
  return no_stop;
}

template <class V>
__attribute__((no_sanitize("address"))) std::int32_t compare_kernel(const char* a,
                                                                    const char* b) noexcept {
  const StringPair<V> pair{reinterpret_cast<const unsigned char*>(a),
                           reinterpret_cast<const unsigned char*>(b)};
  std::size_t i = 0;
  std::size_t stop = compare_start(pair, i);
  while (stop == no_stop) stop = compare_onward(pair, i);
  return pair.difference_at(stop);
}

template <class V>
constexpr StringKernels string_kernel_set{&length_kernel<V>, &compare_kernel<V>, &find_kernel<V>};

}  // namespace memstr::detail
