#pragma once

// The portable level: the vector operations (levels/kernel_set.hpp) over
// the compiler's generic vector types, at a width of N bytes, on any
// processor. Where the processor has vectors of that width the compiler
// makes them its instructions; elsewhere it splits them, or loops. It is
// there for correctness, not for speed: it proves the kernels' logic at
// widths the processor lacks, and it is the baseline of a processor family
// with no level of its own.
//
// Vectors wider than the processor's are passed in memory, where the
// compiler warns that the convention changed in the past (-Wpsabi, off for
// these files): every function here has internal linkage, so no object
// built with another convention ever calls one.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "ops/lane_mask.hpp"
#include "ops/last_byte_scan.hpp"

namespace memstr::detail {
namespace {

template <std::size_t N>
struct Portable {
  // GCC does not take the attribute in the alias-declaration form of a
  // template's member.
  // NOLINTBEGIN(modernize-use-using)
  typedef unsigned char Vec __attribute__((vector_size(N)));
  typedef unsigned char UnalignedVec __attribute__((vector_size(N), aligned(1), may_alias));
  typedef unsigned char AlignedVec __attribute__((vector_size(N), may_alias));
  typedef std::uint32_t Words __attribute__((vector_size(N)));
  // NOLINTEND(modernize-use-using)

  static constexpr std::size_t width = N;
  // Vectors longer than the short paths' take pairs of half ones for the
  // lengths between (blocks/size_ladders.hpp).
  using Half = Portable<N / 2>;
  using Mask = LaneMask<std::conditional_t<N <= 32, std::uint32_t, std::uint64_t>, N, 1>;
  static constexpr LastByteScan last_byte_scan = LastByteScan::later;

  [[gnu::always_inline]] static Vec load(const unsigned char* p) noexcept {
    return *reinterpret_cast<const UnalignedVec*>(p);
  }
  [[gnu::always_inline]] static Vec load_once(const unsigned char* p) noexcept { return load(p); }
  [[gnu::always_inline]] static Vec load_aligned(const unsigned char* p) noexcept {
    return *reinterpret_cast<const AlignedVec*>(p);
  }
  [[gnu::always_inline]] static void store(unsigned char* p, Vec v) noexcept {
    *reinterpret_cast<UnalignedVec*>(p) = v;
  }
  [[gnu::always_inline]] static void store_aligned(unsigned char* p, Vec v) noexcept {
    *reinterpret_cast<AlignedVec*>(p) = v;
  }
  // Generic vectors have no stores around the caches.
  [[gnu::always_inline]] static void store_streaming(unsigned char* p, Vec v) noexcept {
    store_aligned(p, v);
  }
  static void streaming_done() noexcept {}
  static Vec splat(std::uint32_t word) noexcept { return reinterpret_cast<Vec>(Words{} + word); }
  static Vec splat_byte(unsigned char byte) noexcept { return Vec{} + byte; }
  static Vec equal_bytes(Vec a, Vec b) noexcept { return reinterpret_cast<Vec>(a == b); }
  static Vec min_bytes(Vec a, Vec b) noexcept { return a < b ? a : b; }
  static Vec both(Vec a, Vec b) noexcept { return a & b; }
  static Vec either(Vec a, Vec b) noexcept { return a | b; }
  static Vec differing_bits(Vec a, Vec b) noexcept { return a ^ b; }
  // A loop over the bytes, through memory: GCC does not index a generic
  // vector whose width is a template's parameter.
  static Mask mask(Vec v) noexcept {
    using Bits = std::conditional_t<N <= 32, std::uint32_t, std::uint64_t>;
    unsigned char bytes[N];
    store(bytes, v);
    Bits bits = 0;
    for (std::size_t i = 0; i < N; ++i) bits |= Bits{bytes[i]} >> 7 << i;
    return Mask(bits);
  }
};

}  // namespace
}  // namespace memstr::detail
