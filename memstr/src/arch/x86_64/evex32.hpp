#pragma once

// x86-64: AVX2's 32-byte vector operations as AVX-512VL gives them, whose
// comparisons may set a mask register: equal_mask, which AVX2 lacks, saves
// the move of a comparison's vector into a mask. Only avx512.cpp, built
// with AVX-512 F, BW and VL enabled, includes this.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "arch/x86_64/avx2.hpp"
#include "ops/lane_mask.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

struct Evex32 {
  using Vec = Avx2::Vec;
  static constexpr std::size_t width = Avx2::width;
  using Mask = Avx2::Mask;
  static constexpr LastByteScan last_byte_scan = Avx2::last_byte_scan;

  [[gnu::always_inline]] static Vec load(const unsigned char* p) noexcept { return Avx2::load(p); }
  [[gnu::always_inline]] static Vec load_once(const unsigned char* p) noexcept {
    return Avx2::load_once(p);
  }
  [[gnu::always_inline]] static Vec load_aligned(const unsigned char* p) noexcept {
    return Avx2::load_aligned(p);
  }
  static void store(unsigned char* p, Vec v) noexcept { Avx2::store(p, v); }
  static void store_aligned(unsigned char* p, Vec v) noexcept { Avx2::store_aligned(p, v); }
  static void store_streaming(unsigned char* p, Vec v) noexcept { Avx2::store_streaming(p, v); }
  static void streaming_done() noexcept { Avx2::streaming_done(); }
  static Vec splat(std::uint32_t word) noexcept { return Avx2::splat(word); }
  static Vec splat_byte(unsigned char byte) noexcept { return Avx2::splat_byte(byte); }
  static Vec equal_bytes(Vec a, Vec b) noexcept { return Avx2::equal_bytes(a, b); }
  static Mask equal_mask(Vec a, Vec b) noexcept { return Mask(_mm256_cmpeq_epi8_mask(a, b)); }
  static Vec min_bytes(Vec a, Vec b) noexcept { return Avx2::min_bytes(a, b); }
  static Vec both(Vec a, Vec b) noexcept { return Avx2::both(a, b); }
  static Vec either(Vec a, Vec b) noexcept { return Avx2::either(a, b); }
  static Vec differing_bits(Vec a, Vec b) noexcept { return Avx2::differing_bits(a, b); }
  static Mask mask(Vec v) noexcept { return Avx2::mask(v); }
};

}  // namespace
}  // namespace memstr::detail
