#pragma once

// x86-64: the vector operations for AVX2, 32-byte vectors. Only avx2.cpp,
// built with AVX2 enabled, includes this.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "ops/lane_mask.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

struct Avx2 {
  using Vec = __m256i;
  static constexpr std::size_t width = 32;
  using Mask = LaneMask<std::uint32_t, 32, 1>;
  static constexpr LastByteScan last_byte_scan = LastByteScan::later;

  [[gnu::always_inline]] static Vec load(const unsigned char* p) noexcept {
    return _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
  }
  // An unaligned load whose result the empty assembly statement claims to
  // change, so the compiler neither folds the load into another
  // instruction's memory operand nor repeats it. (lddqu, which it does not
  // fold either, runs the group loops of strchr and strcmp more slowly on
  // Zen 3.)
  [[gnu::always_inline]] static Vec load_once(const unsigned char* p) noexcept {
    Vec v = _mm256_loadu_si256(reinterpret_cast<const Vec*>(p));
    asm("" : "+x"(v));
    return v;
  }
  [[gnu::always_inline]] static Vec load_aligned(const unsigned char* p) noexcept {
    return _mm256_load_si256(reinterpret_cast<const Vec*>(p));
  }
  static void store(unsigned char* p, Vec v) noexcept {
    _mm256_storeu_si256(reinterpret_cast<Vec*>(p), v);
  }
  static void store_aligned(unsigned char* p, Vec v) noexcept {
    _mm256_store_si256(reinterpret_cast<Vec*>(p), v);
  }
  static void store_streaming(unsigned char* p, Vec v) noexcept {
    _mm256_stream_si256(reinterpret_cast<Vec*>(p), v);
  }
  static void streaming_done() noexcept { _mm_sfence(); }
  static Vec splat(std::uint32_t word) noexcept {
    return _mm256_set1_epi32(static_cast<int>(word));
  }
  static Vec splat_byte(unsigned char byte) noexcept {
    return _mm256_set1_epi8(static_cast<char>(byte));
  }
  static Vec equal_bytes(Vec a, Vec b) noexcept { return _mm256_cmpeq_epi8(a, b); }
  static Vec min_bytes(Vec a, Vec b) noexcept { return _mm256_min_epu8(a, b); }
  static Vec both(Vec a, Vec b) noexcept { return _mm256_and_si256(a, b); }
  static Vec either(Vec a, Vec b) noexcept { return _mm256_or_si256(a, b); }
  static Vec differing_bits(Vec a, Vec b) noexcept { return _mm256_xor_si256(a, b); }
  static Mask mask(Vec v) noexcept {
    return Mask(static_cast<std::uint32_t>(_mm256_movemask_epi8(v)));
  }
};

}  // namespace
}  // namespace memstr::detail
