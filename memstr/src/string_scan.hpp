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

template <class V>
__attribute__((no_sanitize("address"))) std::size_t length_kernel(const char* string) noexcept {
  constexpr std::size_t w = V::width;
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  // The aligned vector holding the first byte, with the bytes before it
  // shifted out of the mask.
  const unsigned char* at = aligned_down<V>(start, w);
  const std::uint32_t head = zero_mask<V>(V::load(at)) >> static_cast<std::size_t>(start - at);
  if (head != 0) return lowest_bit<V>(head);
  // Single vectors up to a group boundary, then whole groups, which are
  // tested together through their bytewise minimum.
  for (at += w; reinterpret_cast<std::uintptr_t>(at) % group_size != 0; at += w) {
    const std::uint32_t found = zero_mask<V>(V::load(at));
    if (found != 0) return static_cast<std::size_t>(at - start) + lowest_bit<V>(found);
  }
  constexpr std::size_t per_group = group_size / w;
  for (;; at += group_size) {
    typename V::Vec smallest = V::load(at);
    for (std::size_t i = 1; i < per_group; ++i) {
      smallest = V::min_bytes(smallest, V::load(at + i * w));
    }
    if (zero_mask<V>(smallest) != 0) break;
  }
  for (;; at += w) {
    const std::uint32_t found = zero_mask<V>(V::load(at));
    if (found != 0) return static_cast<std::size_t>(at - start) + lowest_bit<V>(found);
  }
}

// The bytes of `v` that are 0 or `wanted`'s.
template <class V>
[[gnu::always_inline]] inline std::uint32_t byte_or_end_mask(typename V::Vec v,
                                                             typename V::Vec wanted) noexcept {
  return zero_mask<V>(v) | V::mask(V::equal_bytes(v, wanted));
}

template <class V>
__attribute__((no_sanitize("address"))) const char* find_kernel(const char* string,
                                                                unsigned char byte) noexcept {
  constexpr std::size_t w = V::width;
  const auto* start = reinterpret_cast<const unsigned char*>(string);
  const typename V::Vec wanted = V::splat(byte * 0x01010101u);
  const unsigned char* at = aligned_down<V>(start, w);
  std::uint32_t found =
      byte_or_end_mask<V>(V::load(at), wanted) >> static_cast<std::size_t>(start - at);
  if (found != 0) return string + lowest_bit<V>(found);
  for (at += w;; at += w) {
    found = byte_or_end_mask<V>(V::load(at), wanted);
    if (found != 0) return reinterpret_cast<const char*>(at + lowest_bit<V>(found));
  }
}

template <class V>
__attribute__((no_sanitize("address"))) std::int32_t compare_kernel(const char* a,
                                                                    const char* b) noexcept {
  constexpr std::size_t w = V::width;
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  const auto room = [](const unsigned char* p) {
    return page_size - reinterpret_cast<std::uintptr_t>(p) % page_size;
  };
  std::size_t i = 0;
  while (true) {
    if (room(x + i) < w || room(y + i) < w) {
      // One of the vectors would end in the next page: this stretch byte by byte.
      for (const std::size_t end = i + w; i < end; ++i) {
        if (x[i] != y[i] || x[i] == 0) return byte_difference(x[i], y[i]);
      }
      continue;
    }
    const typename V::Vec u = V::load(x + i);
    const typename V::Vec v = V::load(y + i);
    const std::uint32_t stop = (zero_mask<V>(u) | ~V::mask(V::equal_bytes(u, v))) & V::all_set;
    if (stop != 0) {
      const std::size_t at = i + lowest_bit<V>(stop);
      return byte_difference(x[at], y[at]);
    }
    i += w;
  }
}

template <class V>
constexpr StringKernels string_kernel_set{&length_kernel<V>, &compare_kernel<V>, &find_kernel<V>};

}  // namespace memstr::detail
