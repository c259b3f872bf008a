#pragma once

// x86-64: the vector operations for SSE2, the baseline level: 16-byte
// vectors. The members every level has are listed in levels/kernel_set.hpp.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "ops/lane_mask.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

struct Sse2 {
  using Vec = __m128i;
  static constexpr std::size_t width = 16;
  using Mask = LaneMask<std::uint32_t, 16, 1>;
  // Its two-operand instructions cost the later scan a copy of each vector
  // it keeps.
  static constexpr LastByteScan last_byte_scan = LastByteScan::eager;

  [[gnu::always_inline]] static Vec load(const unsigned char* p) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const Vec*>(p));
  }
  // An SSE2 instruction takes an operand from memory only where it is
  // aligned, which an unaligned load does not promise.
  [[gnu::always_inline]] static Vec load_once(const unsigned char* p) noexcept { return load(p); }
  [[gnu::always_inline]] static Vec load_aligned(const unsigned char* p) noexcept {
    return _mm_load_si128(reinterpret_cast<const Vec*>(p));
  }
  static void store(unsigned char* p, Vec v) noexcept {
    _mm_storeu_si128(reinterpret_cast<Vec*>(p), v);
  }
  static void store_aligned(unsigned char* p, Vec v) noexcept {
    _mm_store_si128(reinterpret_cast<Vec*>(p), v);
  }
  static void store_streaming(unsigned char* p, Vec v) noexcept {
    _mm_stream_si128(reinterpret_cast<Vec*>(p), v);
  }
  static void streaming_done() noexcept { _mm_sfence(); }
  static Vec splat(std::uint32_t word) noexcept { return _mm_set1_epi32(static_cast<int>(word)); }
  // Through a word of four copies, which takes one shuffle fewer than
  // _mm_set1_epi8 without SSSE3's byte shuffle.
  static Vec splat_byte(unsigned char byte) noexcept { return splat(byte * 0x01010101u); }
  static Vec equal_bytes(Vec a, Vec b) noexcept { return _mm_cmpeq_epi8(a, b); }
  static Vec min_bytes(Vec a, Vec b) noexcept { return _mm_min_epu8(a, b); }
  static Vec both(Vec a, Vec b) noexcept { return _mm_and_si128(a, b); }
  static Vec either(Vec a, Vec b) noexcept { return _mm_or_si128(a, b); }
  static Vec differing_bits(Vec a, Vec b) noexcept { return _mm_xor_si128(a, b); }
  static Mask mask(Vec v) noexcept {
    return Mask(static_cast<std::uint32_t>(_mm_movemask_epi8(v)));
  }
};

}  // namespace
}  // namespace memstr::detail
