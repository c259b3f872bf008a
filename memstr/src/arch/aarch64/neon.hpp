#pragma once

// aarch64: the vector operations for NEON (Advanced SIMD), which every
// aarch64 processor has: 16-byte vectors. The members every level has are
// listed in levels/kernel_set.hpp.

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>

#include "ops/lane_mask.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

struct Neon {
  using Vec = uint8x16_t;
  // The narrowing shift that makes a mask keeps 4 bits of each byte.
  using Mask = LaneMask<std::uint64_t, 16, 4>;
  static constexpr std::size_t width = 16;
  // Not measured: its three-operand instructions keep a vector for later
  // without a copy, as AVX2's do.
  static constexpr LastByteScan last_byte_scan = LastByteScan::later;

  [[gnu::always_inline]] static Vec load(const unsigned char* p) noexcept { return vld1q_u8(p); }
  [[gnu::always_inline]] static Vec load_once(const unsigned char* p) noexcept { return load(p); }
  [[gnu::always_inline]] static Vec load_aligned(const unsigned char* p) noexcept {
    return load(p);
  }
  [[gnu::always_inline]] static void store(unsigned char* p, Vec v) noexcept { vst1q_u8(p, v); }
  [[gnu::always_inline]] static void store_aligned(unsigned char* p, Vec v) noexcept {
    store(p, v);
  }
  // A plain store: the non-temporal pair store takes registers, not a
  // vector, and the gain from it is the processor's.
  [[gnu::always_inline]] static void store_streaming(unsigned char* p, Vec v) noexcept {
    store(p, v);
  }
  static void streaming_done() noexcept {}
  static Vec splat(std::uint32_t word) noexcept { return vreinterpretq_u8_u32(vdupq_n_u32(word)); }
  static Vec splat_byte(unsigned char byte) noexcept { return vdupq_n_u8(byte); }
  static Vec equal_bytes(Vec a, Vec b) noexcept { return vceqq_u8(a, b); }
  static Vec min_bytes(Vec a, Vec b) noexcept { return vminq_u8(a, b); }
  static Vec both(Vec a, Vec b) noexcept { return vandq_u8(a, b); }
  static Vec either(Vec a, Vec b) noexcept { return vorrq_u8(a, b); }
  static Vec differing_bits(Vec a, Vec b) noexcept { return veorq_u8(a, b); }
  // Each 16-bit pair of bytes shifted right by 4 and narrowed to its low
  // byte: the high half of the first byte and the low half of the second,
  // 4 bits of each byte, in one instruction.
  static Mask mask(Vec v) noexcept {
    const uint8x8_t narrowed = vshrn_n_u16(vreinterpretq_u16_u8(v), 4);
    return Mask(vget_lane_u64(vreinterpret_u64_u8(narrowed), 0));
  }
};

}  // namespace
}  // namespace memstr::detail
