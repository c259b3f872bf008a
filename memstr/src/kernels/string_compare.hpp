#pragma once

// strcmp's kernel (dispatch/kernel_table.hpp) a vector at a time, as a
// template over a level's vector operations (levels/kernel_set.hpp). It reads a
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
#include "ops/words.hpp"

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

// The first lane of a vector's mask, as a 64-bit value the compiler knows
// nothing more of: knowing it small, GCC adds a vector's distance to it in
// 32 bits and widens the sum, where it could take the distance into the
// address of the byte read.
template <class Mask>
[[gnu::always_inline]] inline std::size_t first_lane_of_vector(Mask mask) noexcept {
  std::size_t lane = mask.first();
  asm("" : "+r"(lane));
  return lane;
}

// The lowest set bit of a word.
[[gnu::always_inline]] inline std::size_t lowest_bit(std::uint64_t word) noexcept {
  return static_cast<unsigned>(__builtin_ctzll(word));
}

// strcmp's two strings and the positions where they differ or `a` ends, the
// stops. Each test tells whether the bytes it reads hold a stop and, where
// they do, sets `stop` to the first (or, for a group, `result` to the
// comparison's); a caller branches on that answer alone, which the
// compiler takes from the mask the test made.
// Each vector of `b` feeds one operation, so it is read with V::load, which
// the compiler may fold into that operation.
template <class V>
struct StringPair {
  const unsigned char* a;
  const unsigned char* b;

  // The mask of the stops in the vectors at position `i`.
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) typename V::Mask
  stops_in_vector(std::size_t i) const noexcept {
    return zero_mask<V>(difference_or_end<V>(V::load_once(a + i), V::load(b + i)));
  }

  // Whether the vectors at position `i` hold a stop.
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) bool stops_in_vector(
      std::size_t i, std::size_t& stop) const noexcept {
    const auto stops = stops_in_vector(i);
    if (!stops.any()) return false;
    stop = i + stops.first();
    return true;
  }

  // Whether the group of vectors at position `i` holds a stop; where it
  // does, `result` is the comparison's. Each vector's stop is read where
  // it is found, not at a position chosen among them, so that each returns
  // from code of its own.
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) bool ends_in_group(
      std::size_t i, std::int32_t& result) const noexcept {
    constexpr std::size_t w = V::width;
    const unsigned char* x = a + i;
    const unsigned char* y = b + i;
    const auto p = difference_or_end<V>(V::load_once(x), V::load(y));
    const auto q = difference_or_end<V>(V::load_once(x + w), V::load(y + w));
    const auto r = difference_or_end<V>(V::load_once(x + 2 * w), V::load(y + 2 * w));
    const auto s = difference_or_end<V>(V::load_once(x + 3 * w), V::load(y + 3 * w));
    const auto stops = zero_mask<V>(V::min_bytes(V::min_bytes(p, q), V::min_bytes(r, s)));
    if (!stops.any()) return false;
    // The vectors in turn, each with a mask of its own, which shows the
    // stop soonest; where the first three hold none, the group's mask is
    // the last one's.
    auto found = zero_mask<V>(p);
    if (found.any()) {
      result = difference_at(i + first_lane_of_vector(found));
    } else if (found = zero_mask<V>(q); found.any()) {
      result = difference_at(i + w + first_lane_of_vector(found));
    } else if (found = zero_mask<V>(r); found.any()) {
      result = difference_at(i + 2 * w + first_lane_of_vector(found));
    } else {
      result = difference_at(i + 3 * w + first_lane_of_vector(stops));
    }
    return true;
  }

  // The `Word`s (4 or 8 bytes) at position `i`: the lowest set bit of
  // `stops` is in the first byte where they differ or is the high bit of
  // the first 0 byte of `a`. The subtraction marks every 0 byte, and may
  // mark bytes past one, which lie beyond the stop.
  template <class Word>
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) bool stops_in_word(
      std::size_t i, std::size_t& stop) const noexcept {
    constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;
    Word x = 0;
    Word y = 0;
    if constexpr (sizeof(Word) == 8) {
      x = load64(a + i);
      y = load64(b + i);
    } else {
      x = load32(a + i);
      y = load32(b + i);
    }
    const Word stops = ((x - ones) & ~x & (ones << 7)) | (x ^ y);
    if (stops == 0) return false;
    stop = i + lowest_bit(stops) / 8;
    return true;
  }

  // The `step` bytes at position `i`: a vector, or a word of 8 or 4 bytes.
  template <std::size_t step>
  [[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) bool stops_in_step(
      std::size_t i, std::size_t& stop) const noexcept {
    if constexpr (step == V::width) {
      return stops_in_vector(i, stop);
    } else if constexpr (step == 8) {
      return stops_in_word<std::uint64_t>(i, stop);
    } else {
      return stops_in_word<std::uint32_t>(i, stop);
    }
  }

  [[nodiscard, gnu::always_inline]] std::int32_t difference_at(std::size_t i) const noexcept {
    return byte_difference(a[i], b[i]);
  }
};

// Whether the `room` bytes from `i`, at least `step`, hold a stop, read
// `step` bytes at a time: the last read ends where the bytes do, and may
// take in again some found to be no stop.
template <std::size_t step, class V>
[[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) inline bool stops_in_run(
    const StringPair<V>& pair, std::size_t i, std::size_t room, std::size_t& stop) noexcept {
  const std::size_t last = i + room - step;
  for (; i < last; i += step) {
    if (pair.template stops_in_step<step>(i, stop)) return true;
  }
  return pair.template stops_in_step<step>(last, stop);
}

// Whether the `room` bytes from `i`, fewer than a group's, hold a stop;
// they end where one string's page does and lie within the other's. Read
// by vectors where that many bytes are left, else by words, else bytewise.
template <class V>
[[nodiscard, gnu::always_inline]] __attribute__((no_sanitize("address"))) inline bool
stops_before_page_end(const StringPair<V>& pair, std::size_t i, std::size_t room,
                      std::size_t& stop) noexcept {
  if (room >= V::width) return stops_in_run<V::width>(pair, i, room, stop);
  if (room >= 8) return stops_in_run<8>(pair, i, room, stop);
  if (room >= 4) return stops_in_run<4>(pair, i, room, stop);
  for (stop = i; stop < i + room; ++stop) {
    if (pair.a[stop] != pair.b[stop] || pair.a[stop] == 0) return true;
  }
  return false;
}

// Compares from `i`, where both strings have room for a group before their
// pages end: a group's worth of single vectors, so that short strings end
// soon, then whole groups from a group boundary of `a`, where its loads
// never straddle two cache lines or run past its page's end. Before a group
// that would run past b's page's end comes the group that ends there, which
// holds no bytes but those compared or about to be; where it holds no stop
// either, b goes on into its next page.
template <class V>
[[gnu::always_inline]] __attribute__((no_sanitize("address"))) inline std::int32_t compare_from(
    const StringPair<V>& pair, std::size_t i) noexcept {
  constexpr std::size_t w = V::width;
  constexpr std::size_t group = vectors_per_group * w;
  // Each vector's stop is returned from code of its own, which reads the
  // bytes at a fixed distance from the stop's place in the vector: shared,
  // every vector would first set that distance in a register. The first
  // vector's stop runs straight through, for the shortest strings; the later
  // ones' lie out of the way, so that a string that goes on past them runs
  // straight on to the groups.
  if (const auto stops = pair.stops_in_vector(i); stops.any()) [[likely]] {
    return pair.difference_at(i + first_lane_of_vector(stops));
  }
  if (const auto stops = pair.stops_in_vector(i + w);
      __builtin_expect_with_probability(stops.any(), 1, 0.25)) {
    return pair.difference_at(i + w + first_lane_of_vector(stops));
  }
  if (const auto stops = pair.stops_in_vector(i + 2 * w);
      __builtin_expect_with_probability(stops.any(), 1, 0.25)) {
    return pair.difference_at(i + 2 * w + first_lane_of_vector(stops));
  }
  if (const auto stops = pair.stops_in_vector(i + 3 * w);
      __builtin_expect_with_probability(stops.any(), 1, 0.25)) {
    return pair.difference_at(i + 3 * w + first_lane_of_vector(stops));
  }
  std::int32_t result = 0;
  i += group - distance_past_boundary(pair.a + i, group);
  // The groups from pointers of their own, not from positions: a stop is
  // then read at a fixed distance from the pointers, in code of each
  // vector's own.
  StringPair<V> at{pair.a + i, pair.b + i};
  for (std::size_t b_room = room_in_page(at.b);; at.a += group, at.b += group, b_room -= group) {
    if (b_room < group) [[unlikely]] {
      const std::size_t back = group - b_room;
      const StringPair<V> ending{at.a - back, at.b - back};
      if (ending.ends_in_group(0, result)) return result;
      b_room += page_size;
    }
    if (at.ends_in_group(0, result)) return result;
  }
}

// The bytes from `i` to the nearer of the strings' pages' ends.
template <class V>
[[gnu::always_inline]] inline std::size_t room_in_pages(const StringPair<V>& pair,
                                                        std::size_t i) noexcept {
  const std::size_t a_room = room_in_page(pair.a + i);
  const std::size_t b_room = room_in_page(pair.b + i);
  return a_room < b_room ? a_room : b_room;
}

// Where either string's page ends within a group's bytes of the start:
// compares the bytes up to the nearer end, which shows whether both strings
// go on into the next page, and so on until both have room for a group.
// A function of its own, which the kernel jumps to: the kernel's common
// path then saves no registers for this one's.
template <class V>
[[gnu::noinline]] __attribute__((no_sanitize("address"))) std::int32_t compare_across_page_ends(
    const StringPair<V> pair) noexcept {
  constexpr std::size_t group = vectors_per_group * V::width;
  std::size_t i = 0;
  for (std::size_t room = room_in_pages(pair, 0); room < group; room = room_in_pages(pair, i)) {
    std::size_t stop = 0;
    if (stops_before_page_end(pair, i, room, stop)) return pair.difference_at(stop);
    i += room;
  }
  return compare_from(pair, i);
}

// The vector operations strcmp reads with: the level's own, or those it
// names as its StringCompareVectors where narrower ones measured faster.
template <class V>
struct StringCompareVectors {
  using type = V;
};
template <class V>
requires requires { typename V::StringCompareVectors; }
struct StringCompareVectors<V> {
  using type = typename V::StringCompareVectors;
};

template <class Level>
MEMSTR_KERNEL __attribute__((no_sanitize("address"))) std::int32_t string_compare_kernel(
    const char* a, const char* b) noexcept {
  using V = typename StringCompareVectors<Level>::type;
  constexpr std::size_t group = vectors_per_group * V::width;
  const StringPair<V> pair{reinterpret_cast<const unsigned char*>(a),
                           reinterpret_cast<const unsigned char*>(b)};
  // The bits of both offsets together are at least either of them: a quick
  // test, which lets through most starts with room for a group, and the
  // exact one for the rest.
  if ((reinterpret_cast<std::uintptr_t>(a) | reinterpret_cast<std::uintptr_t>(b)) % page_size >
      page_size - group) [[unlikely]] {
    if (room_in_pages(pair, 0) < group) return compare_across_page_ends(pair);
  }
  return compare_from(pair, 0);
}

}  // namespace
}  // namespace memstr::detail
