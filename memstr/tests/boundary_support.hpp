#pragma once

// What the boundary suites share: where a block sits in a guarded region,
// which lengths are tried, and how a destination and the canary bytes around
// it are checked.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "memstr/vector_level.hpp"
#include "test_support/guarded_region.hpp"

namespace memstr {

// Names the level in test output (found by argument-dependent lookup).
void PrintTo(VectorLevel level, std::ostream* out);

}  // namespace memstr

namespace boundary {

using test_support::GuardedRegion;

// A boundary suite runs once per instruction-set level, each its own test,
// skipped where the processor lacks the level.
class AtEveryLevel : public testing::TestWithParam<memstr::VectorLevel> {
 protected:
  void SetUp() override;
  void TearDown() override;
};
std::string level_name(const testing::TestParamInfo<memstr::VectorLevel>& info);

inline constexpr unsigned char canary = 0xA5;
// Blocks start at every alignment below this.
inline constexpr std::size_t alignments = 64;
inline constexpr std::size_t longest_small_length = 512;
// Canary bytes checked on each side of a destination, fewer where a guard
// page comes first.
inline constexpr std::size_t canary_span = 64;
// Large enough for a block of every small length at every alignment, with its
// canaries.
inline constexpr std::size_t small_region_size = std::size_t{2} * 4096;

// Where a block sits in its region: `low` starts it `alignment` bytes above
// the lower guard page; `high` puts it at the highest address with that
// alignment, so it ends fewer than `alignments` bytes below the upper guard
// page. Across the alignments of one length, every gap to the upper guard
// from 0 to 63 bytes occurs once, so an access one byte past the end faults
// for the alignment that leaves no gap, and one before the start faults at
// alignment 0 of `low`.
enum class Placement { low, high };
inline constexpr Placement placements[] = {Placement::low, Placement::high};
const char* name(Placement placement);

unsigned char* place(const GuardedRegion& region, std::size_t alignment, std::size_t length,
                     Placement placement);

// Every length up to 128, which crosses every small size class and every way
// overlapping head and tail accesses can meet. Above that a routine's wide
// loop repeats and what varies is where its last step meets the tail:
// lengths next to multiples of 32, and a stride-7 sweep that reaches every
// remainder, cover that at a fraction of the cost of every length up to 512.
std::vector<std::size_t> sampled_lengths();

// Fills `count` bytes with pseudo-random values that never equal the canary,
// the same values for the same seed.
void fill_random(unsigned char* first, std::size_t count, std::uint32_t seed);

// How many canary bytes a block has on each side: the canary span, cut off
// where the region ends. The block and these bytes are its window.
struct CanarySpans {
  std::size_t before;
  std::size_t after;
};
CanarySpans canary_spans(const GuardedRegion& region, const unsigned char* block,
                         std::size_t length);

// Writes the canary into every byte of the block's window.
void fill_with_canaries(const GuardedRegion& region, unsigned char* block, std::size_t length);

// The offset from `block` of the first byte of the block's window that is
// wrong: not `expected[i]` at offset i inside the block, not the canary
// outside it. Empty when every byte is right.
std::optional<std::ptrdiff_t> first_wrong_byte(const GuardedRegion& region,
                                               const unsigned char* block, std::size_t length,
                                               const unsigned char* expected);

// Copies `count` bytes one at a time, in ascending order: the reference the
// routines are checked against, and how test blocks are set up.
void copy_bytes(unsigned char* dest, const unsigned char* source, std::size_t count);

// `length` bytes repeating the `period` bytes of `pattern`.
std::vector<unsigned char> repeated(const unsigned char* pattern, std::size_t period,
                                    std::size_t length);

}  // namespace boundary
