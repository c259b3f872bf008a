#pragma once

// strlen, strcmp and strchr a vector at a time, as templates over a level's
// vector operations (sse2_ops.hpp).
//
// A string's length is not known in advance, so these read whole vectors
// that may run past its terminator. A read never crosses into a page the
// string does not reach: strlen and strchr read only vectors aligned to
// their width (or to 64 bytes, a group of them), which lie inside one page,
// and strcmp reads unaligned vectors only where they end in the page their
// first byte is in, and single bytes near a page's end. The bytes past the
// terminator, and the aligned bytes before the string's start, are read but
// never affect the result. AddressSanitizer reports such reads, so these
// functions are not instrumented; the guard-page boundary tests
// (memstr/tests/string_*boundary_test.cpp) show that they stay within the
// pages the strings occupy.

#include <cstddef>
#include <cstdint>

#include "byte_difference.hpp"
#include "string_kernels.hpp"

namespace memstr::detail {

// The smallest page of any x86-64 system.
inline constexpr std::uintptr_t page_size = 4096;
// strlen's main loop reads this many bytes, aligned, at a time.
inline constexpr std::size_t group_size = 64;

// The helpers are templates over the level although only some use it, so
// that each level's file has its own copies (sse2_ops.hpp says why).
template <class V>
[[gnu::always_inline]] inline std::uint32_t zero_mask(typename V::Vec v) noexcept {
  return V::mask(V::equal_bytes(v, V::splat(0)));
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
[[gnu::always_inline]] inline std::size_t lowest_bit(std::uint32_t mask) noexcept {
  return static_cast<std::size_t>(__builtin_ctz(mask));
}

// The first byte from `start` that `clear` turns into 0: `clear` takes a
// vector and returns it with the bytes the scan stops at set to 0, and no
// others. Every load is in this function, which is not instrumented; the
// lambdas only work on loaded vectors.
template <class V, class Clear>
__attribute__((no_sanitize("address"))) const unsigned char* first_stop(const unsigned char* start,
                                                                        Clear clear) noexcept {
  constexpr std::size_t w = V::width;
  const auto stops = [&](typename V::Vec v) { return zero_mask<V>(clear(v)); };
  // The aligned vector holding the first byte, with the bytes before it
  // shifted out of the mask.
  const unsigned char* at = aligned_down<V>(start, w);
  const std::uint32_t head = stops(V::load(at)) >> static_cast<std::size_t>(start - at);
  if (head != 0) return start + lowest_bit<V>(head);
  // Single vectors up to a group boundary, then whole groups, which are
  // tested together through their bytewise minimum.
  for (at += w; reinterpret_cast<std::uintptr_t>(at) % group_size != 0; at += w) {
    const std::uint32_t found = stops(V::load(at));
    if (found != 0) return at + lowest_bit<V>(found);
  }
  constexpr std::size_t per_group = group_size / w;
  for (;; at += group_size) {
    typename V::Vec smallest = clear(V::load(at));
    for (std::size_t i = 1; i < per_group; ++i) {
      smallest = V::min_bytes(smallest, clear(V::load(at + i * w)));
    }
    if (zero_mask<V>(smallest) != 0) break;
  }
  for (;; at += w) {
    const std::uint32_t found = stops(V::load(at));
    if (found != 0) return at + lowest_bit<V>(found);
  }
}

template <class V>
std::size_t length_kernel(const char* string) noexcept {
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const auto unchanged = [](typename V::Vec v) { return v; };
  return static_cast<std::size_t>(first_stop<V>(start, unchanged) - start);
}

template <class V>
const char* find_kernel(const char* string, unsigned char byte) noexcept {
  const typename V::Vec wanted = V::splat(byte * 0x01010101u);
  const typename V::Vec zero = V::splat(0);
  // Each byte of `v`, made 0 where it equals `byte`: the comparison is
  // 0xFF there, and comparing it with 0 turns that into 0.
  const auto terminator_or_byte = [&](typename V::Vec v) {
    return V::min_bytes(v, V::equal_bytes(V::equal_bytes(v, wanted), zero));
  };
  return reinterpret_cast<const char*>(
      first_stop<V>(reinterpret_cast<const unsigned char*>(string), terminator_or_byte));
}

template <class V>
__attribute__((no_sanitize("address"))) std::int32_t compare_kernel(const char* a,
                                                                    const char* b) noexcept {
  constexpr std::size_t w = V::width;
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  const auto room = [](const unsigned char* p) {
    return static_cast<std::size_t>(page_size - reinterpret_cast<std::uintptr_t>(p) % page_size);
  };
  std::size_t i = 0;
  while (true) {
    const std::size_t nearer = room(x + i) < room(y + i) ? room(x + i) : room(y + i);
    if (nearer < w) {
      // A vector from either string would end in the next page: byte by
      // byte until that string's page ends.
      for (const std::size_t end = i + nearer; i < end; ++i) {
        if (x[i] != y[i] || x[i] == 0) return byte_difference(x[i], y[i]);
      }
      continue;
    }
    // Whole vectors as far as both pages go.
    for (const std::size_t end = i + nearer / w * w; i < end; i += w) {
      const typename V::Vec u = V::load(x + i);
      const typename V::Vec v = V::load(y + i);
      const std::uint32_t stop = (zero_mask<V>(u) | ~V::mask(V::equal_bytes(u, v))) & V::all_set;
      if (stop != 0) {
        const std::size_t at = i + lowest_bit<V>(stop);
        return byte_difference(x[at], y[at]);
      }
    }
  }
}

template <class V>
constexpr StringKernels string_kernel_set{&length_kernel<V>, &compare_kernel<V>, &find_kernel<V>};

}  // namespace memstr::detail
