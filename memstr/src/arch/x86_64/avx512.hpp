#pragma once

// x86-64: the vector operations for AVX-512 (F, BW and VL, with BMI1 and
// BMI2): 64-byte vectors whose comparisons set a mask register and whose
// stores may take one, and the 32-byte EVEX form as their half. Only
// avx512.cpp, built with those extensions enabled, includes this.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "arch/x86_64/avx2.hpp"
#include "arch/x86_64/evex32.hpp"
#include "ops/lane_mask.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

struct Avx512 {
  using Vec = __m512i;
  static constexpr std::size_t width = 64;
  // Built with AVX-512VL, the 32-byte operations may take their EVEX form.
  using Half = Avx2;
  // strcmp's page tests then ask a group of four 32-byte vectors' room, not
  // of four 64-byte ones, and send fewer short strings to the bytes before
  // a page's end.
  using StringCompareVectors = Evex32;
  using Mask = LaneMask<std::uint64_t, 64, 1>;
  static constexpr LastByteScan last_byte_scan = LastByteScan::later;

  [[gnu::always_inline]] static Vec load(const unsigned char* p) noexcept {
    return _mm512_loadu_si512(p);
  }
  // As Avx2::load_once; "v" names any of the 32 vector registers.
  [[gnu::always_inline]] static Vec load_once(const unsigned char* p) noexcept {
    Vec v = _mm512_loadu_si512(p);
    asm("" : "+v"(v));
    return v;
  }
  [[gnu::always_inline]] static Vec load_aligned(const unsigned char* p) noexcept {
    return _mm512_load_si512(p);
  }
  static void store(unsigned char* p, Vec v) noexcept { _mm512_storeu_si512(p, v); }
  static void store_aligned(unsigned char* p, Vec v) noexcept { _mm512_store_si512(p, v); }
  static void store_streaming(unsigned char* p, Vec v) noexcept {
    _mm512_stream_si512(reinterpret_cast<Vec*>(p), v);
  }
  static void streaming_done() noexcept { _mm_sfence(); }
  static Vec splat(std::uint32_t word) noexcept {
    return _mm512_set1_epi32(static_cast<int>(word));
  }
  static Vec splat_byte(unsigned char byte) noexcept {
    return _mm512_set1_epi8(static_cast<char>(byte));
  }
  // AVX-512 compares bytes into a mask register only: a vector of the
  // result takes one more instruction, which equal_mask saves.
  static Vec equal_bytes(Vec a, Vec b) noexcept {
    return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b));
  }
  static Mask equal_mask(Vec a, Vec b) noexcept { return Mask(_mm512_cmpeq_epi8_mask(a, b)); }
  static Vec min_bytes(Vec a, Vec b) noexcept { return _mm512_min_epu8(a, b); }
  static Vec both(Vec a, Vec b) noexcept { return _mm512_and_si512(a, b); }
  static Vec either(Vec a, Vec b) noexcept { return _mm512_or_si512(a, b); }
  static Vec differing_bits(Vec a, Vec b) noexcept { return _mm512_xor_si512(a, b); }
  static Mask mask(Vec v) noexcept { return Mask(_mm512_movepi8_mask(v)); }
  // The first `count` bytes (at most 64) alone, in one masked store
  // (ops/masked_stores.hpp).
  static void store_first(unsigned char* p, Vec v, std::size_t count) noexcept {
    _mm512_mask_storeu_epi8(p, first_lanes(count), v);
  }

 private:
  // A lane for each of the first `count` bytes: bzhi clears the bits from
  // `count` on, none where it is 64.
  static __mmask64 first_lanes(std::size_t count) noexcept {
    return _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(count));
  }
};

}  // namespace
}  // namespace memstr::detail
