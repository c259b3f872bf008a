#pragma once

// strcmp's kernel (dispatch/kernel_table.hpp) a vector at a time, as a
// template over a level's vector operations (ops/sse2.hpp). It reads a
// vector of either string only where it ends in the page its first byte is
// in, or once the bytes before the next page show that both strings go on
// into it (kernels/string_scan.hpp says why the reads past the terminator
// are safe and not instrumented).

#include <cstddef>
#include <cstdint>

#include "blocks/align.hpp"
#include "kernels/kernel_attributes.hpp"
#include "kernels/string_scan.hpp"
#include "ops/byte_difference.hpp"

namespace memstr::detail {
namespace {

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
    return stops != 0 ? i + lowest_bit(stops) : no_stop;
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
  if (room_in_page(pair.a) >= next && room_in_page(pair.b) >= next) {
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
  const std::size_t a_room = room_in_page(pair.a + i);  // a whole number of vectors
  const std::size_t b_room = room_in_page(pair.b + i);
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
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) std::int32_t string_compare_kernel(
    const char* a, const char* b) noexcept {
  const StringPair<V> pair{reinterpret_cast<const unsigned char*>(a),
                           reinterpret_cast<const unsigned char*>(b)};
  std::size_t i = 0;
  std::size_t stop = compare_start(pair, i);
  while (stop == no_stop) stop = compare_onward(pair, i);
  return pair.difference_at(stop);
}

}  // namespace
}  // namespace memstr::detail
