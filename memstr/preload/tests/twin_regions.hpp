#pragma once

// Two guarded regions with the same bytes, one for a routine under test and
// one for the C library's routine of the same name: a call made at the same
// offset in each must return the same offset and leave the same bytes.

#include <cstddef>
#include <optional>
#include <vector>

#include "test_support/guarded_region.hpp"

namespace preload_test {

// Blocks start at every alignment below this, and this many bytes on each
// side of a block are checked with it.
inline constexpr std::size_t alignments = 64;

// Where a block sits: `low` starts it `alignment` bytes above the lower
// guard page; `high` ends it `alignment` bytes below the upper one, so that
// across the alignments of one length every gap to either guard occurs.
enum class Placement { low, high };
inline constexpr Placement placements[] = {Placement::low, Placement::high};
const char* name(Placement placement);

class TwinRegions {
 public:
  // At least `size` bytes each, filled with the same pseudo-random bytes,
  // none of them 0, for the same `seed`.
  TwinRegions(std::size_t size, unsigned seed);

  [[nodiscard]] std::size_t size() const noexcept { return size_; }
  [[nodiscard]] unsigned char* ours() const noexcept { return ours_.begin(); }
  [[nodiscard]] unsigned char* theirs() const noexcept { return theirs_.begin(); }

  // The offset of a block of `length` bytes at `alignment` in `placement`.
  [[nodiscard]] std::size_t place(std::size_t alignment, std::size_t length,
                                  Placement placement) const noexcept;

  // The first offset in the window of the block at `offset` (the block and
  // `alignments` bytes on each side) where the two regions differ, or none.
  // Either way the window is put back as it was filled.
  std::optional<std::size_t> compare_and_restore(std::size_t offset, std::size_t length);

 private:
  test_support::GuardedRegion ours_;
  test_support::GuardedRegion theirs_;
  test_support::GuardedRegion original_;
  std::size_t size_;
};

// The lengths tried: every length up to 130, which crosses every small size
// class of the routines; above that, up to 600, lengths beside multiples of
// 32 and a stride-7 sweep, where the wide loops meet their tails.
std::vector<std::size_t> sampled_lengths();

}  // namespace preload_test
