#pragma once

// The vector operations the kernels are built from for the baseline level,
// SSE2. Every level's set (ops/avx2.hpp) has the same members, so that an
// algorithm written once as a template over the set runs at every level:
//
//   Vec, width            the vector type and its size in bytes
//   nondestructive        whether operations write a register apart from
//                         their operands (AVX's three-operand forms), so
//                         that a vector kept for later costs no copy
//   load, store           at any address; load is always inlined, so that
//                         in a function the sanitizers leave alone
//                         (kernels/string_scan.hpp) it is not checked either
//   load_once             as load, but the value stays in a register: where
//                         a loaded vector feeds two operations, GCC would
//                         otherwise read the memory again for each of them
//   load_aligned          as load, at a multiple of `width`: an instruction
//                         may then take it as its memory operand
//   store_aligned, store_streaming
//                         at a multiple of `width`; a streaming store goes
//                         around the caches (finish a run with
//                         streaming_done())
//   splat(word)           every 32-bit lane holding `word`
//   splat_byte(byte)      every byte holding `byte`
//   equal_bytes(a, b)     0xFF in each byte where a and b agree, else 0
//   min_bytes(a, b)       the smaller of each pair of bytes, unsigned
//   both(a, b)            bitwise and
//   either(a, b)          bitwise or
//   differing_bits(a, b)  bitwise exclusive or: 0 in each byte where a and b
//                         agree
//   mask(v)               the top bit of each byte: bit i for byte i
//   all_set               mask() of a vector whose bytes are all 0xFF
//   string_copies, string_fills
//                         the lengths at which copies and fills beyond the
//                         head/tail pairs run the string instructions
//                         (ops/string_instructions.hpp) in place of the
//                         aligned loop; fills long enough to stream never do
//
// Like every header the kernels are built from, this one defines its
// functions in an unnamed namespace: each file that includes it gets its own
// copies, with internal linkage. The file built for AVX2 (levels/avx2.cpp)
// therefore shares no compiled function with the baseline files; were one
// shared, the linker would keep a single copy for all of them, and the one
// built for AVX2 could end up serving the SSE2 path.

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "ops/string_instructions.hpp"

namespace memstr::detail {
namespace {

struct Sse2 {
  using Vec = __m128i;
  static constexpr std::size_t width = 16;
  static constexpr std::uint32_t all_set = 0xFFFF;
  static constexpr bool nondestructive = false;
  // On an AMD Zen 3, a loop of 16-byte stores falls behind the string
  // instructions from a few KiB on: rep movsb copies 2 KiB to 1 MiB up to
  // a quarter faster at every distance between the blocks, a destination
  // just below an overlapping source included (not so at 1 KiB, nor
  // everywhere at 4 MiB); rep stosq fills 4 KiB to 4 MiB 1.3 to 1.4 times
  // as fast (not so at 2 KiB).
  static constexpr LengthRange string_copies{std::size_t{2} << 10, std::size_t{2} << 20};
  static constexpr LengthRange string_fills{std::size_t{4} << 10, SIZE_MAX};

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
  static std::uint32_t mask(Vec v) noexcept {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(v));
  }
};

}  // namespace
}  // namespace memstr::detail
