#pragma once

// A level's mask (levels/kernel_set.hpp): which lanes of a vector, its
// bytes, a comparison found true, as `lane_bits` bits per lane (1 for
// x86's movemask, 4 for NEON's narrowing shift) in one integer, lane 0
// the lowest. Every bit of a lane is set or clear in a mask a level makes;
// the queries below read a lane as set where any of its bits is, so that a
// mask cut off within a lane still reads right.
//
// The kernels ask a mask only through these queries, never through its
// bits, so that how many lanes a vector has and how many bits a lane takes
// stay the level's business.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace memstr::detail {
namespace {

template <class Mask>
struct MaskPair;

template <class Bits, std::size_t lane_count, unsigned lane_bits>
class LaneMask {
  static_assert(std::is_same_v<Bits, std::uint32_t> || std::is_same_v<Bits, std::uint64_t>);
  static_assert(lane_count * lane_bits <= 8 * sizeof(Bits));

 public:
  static constexpr std::size_t lanes = lane_count;

  // The masks of a pair of vectors, the first one's lanes the lower: one
  // mask of twice the lanes where 64 bits hold them, else the two masks
  // side by side.
  using Pair =
      std::conditional_t<2 * lanes * lane_bits <= 64, LaneMask<std::uint64_t, 2 * lanes, lane_bits>,
                         MaskPair<LaneMask>>;

  // No lane set. Written out rather than defaulted: a defaulted one makes
  // `{}` zero the object before constructing it, which clang at -O0 does by
  // calling memset, one of the routines this module defines.
  // NOLINTNEXTLINE(modernize-use-equals-default)
  constexpr LaneMask() noexcept {}
  constexpr explicit LaneMask(Bits bits) noexcept : bits_(bits) {}
  // Every lane set.
  static constexpr LaneMask every() noexcept { return LaneMask(full); }

  [[nodiscard, gnu::always_inline]] bool any() const noexcept { return bits_ != 0; }
  [[nodiscard, gnu::always_inline]] bool all() const noexcept { return bits_ == full; }

  // The lowest lane set; any() must hold.
  [[nodiscard, gnu::always_inline]] std::size_t first() const noexcept {
    // The scan of the mask's own width: a 32-bit mask scanned as 64 bits is
    // widened first, which keeps GCC from merging the kernels' blocks that
    // end in a scan and moves their loops off the alignment they had.
    if constexpr (sizeof(Bits) == 4) {
      return static_cast<unsigned>(__builtin_ctz(bits_)) / lane_bits;
    } else {
      return static_cast<unsigned>(__builtin_ctzll(bits_)) / lane_bits;
    }
  }
  // The lowest lane clear; all() must not hold.
  [[nodiscard, gnu::always_inline]] std::size_t first_clear() const noexcept {
    if constexpr (sizeof(Bits) == 4) {
      return static_cast<std::size_t>(__builtin_ctz(~bits_)) / lane_bits;
    } else {
      return static_cast<std::size_t>(__builtin_ctzll(~bits_)) / lane_bits;
    }
  }
  // The highest lane set; any() must hold. A 64-bit mask's is subtracted
  // as a size_t: GCC then takes the bit scan's index as it is, where an int
  // difference costs a sign extension after it. A 32-bit mask's keeps that
  // extension: without it, GCC's 16-byte padding moved AVX2 strrchr's pair
  // loop off its 64-byte boundary, which cost it 5 to 10% from 128 bytes on
  // (AMD Zen 5).
  [[nodiscard, gnu::always_inline]] std::size_t last() const noexcept {
    if constexpr (sizeof(Bits) == 4) {
      return static_cast<unsigned>(31 - __builtin_clz(bits_)) / lane_bits;
    } else {
      return (63 - static_cast<std::size_t>(__builtin_clzll(bits_))) / lane_bits;
    }
  }

  // The lanes from `lane` on, moved down to lane 0.
  [[nodiscard, gnu::always_inline]] LaneMask from(std::size_t lane) const noexcept {
    return LaneMask(static_cast<Bits>(bits_ >> (lane * lane_bits)));
  }
  // The lanes up to and including the lowest set one; every lane where none
  // is.
  [[nodiscard, gnu::always_inline]] LaneMask up_to_first() const noexcept {
    return LaneMask(bits_ ^ (bits_ - 1));
  }
  [[nodiscard, gnu::always_inline]] LaneMask operator&(LaneMask other) const noexcept {
    return LaneMask(bits_ & other.bits_);
  }
  [[nodiscard, gnu::always_inline]] LaneMask operator|(LaneMask other) const noexcept {
    return LaneMask(bits_ | other.bits_);
  }

  // This mask's lanes, then those of `high`, as the mask of a pair.
  [[nodiscard, gnu::always_inline]] Pair followed_by(LaneMask high) const noexcept {
    if constexpr (std::is_same_v<Pair, MaskPair<LaneMask>>) {
      return Pair{*this, high};
    } else {
      return Pair(std::uint64_t{bits_} | std::uint64_t{high.bits_} << (lanes * lane_bits));
    }
  }

 private:
  static constexpr Bits full =
      lanes * lane_bits == 8 * sizeof(Bits) ? ~Bits{0} : (Bits{1} << lanes * lane_bits) - 1;
  Bits bits_ = 0;
};

// The masks of a pair of vectors that no one integer holds, with the same
// queries.
template <class Mask>
struct MaskPair {
  Mask low;
  Mask high;

  [[nodiscard, gnu::always_inline]] bool any() const noexcept { return low.any() || high.any(); }
  [[nodiscard, gnu::always_inline]] std::size_t last() const noexcept {
    return high.any() ? Mask::lanes + high.last() : low.last();
  }
  [[nodiscard, gnu::always_inline]] MaskPair up_to_first() const noexcept {
    if (low.any()) return MaskPair{low.up_to_first(), Mask{}};
    return MaskPair{Mask::every(), high.up_to_first()};
  }
  [[nodiscard, gnu::always_inline]] MaskPair operator&(MaskPair other) const noexcept {
    return MaskPair{low & other.low, high & other.high};
  }
};

}  // namespace
}  // namespace memstr::detail
