#pragma once

// What the C-string boundary suites share: strings placed in guarded regions
// so that their terminator ends up at every distance from the upper guard,
// and the plain loops the routines are checked against.

#include <cstddef>
#include <cstdint>

#include "boundary_support.hpp"

namespace boundary {

// Writes `length` pseudo-random bytes that are neither the terminator, the
// canary nor `avoid`, then a terminator, as a block of `length + 1` bytes at
// the place the arguments give. Returns the string.
char* place_string(const GuardedRegion& region, std::size_t alignment, std::size_t length,
                   Placement placement, std::uint32_t seed, unsigned char avoid = 0);

// Copies `text` with its terminator to the end of `region`, so that the
// terminator is its last byte. Returns the copy.
const char* string_at_end(const GuardedRegion& region, const char* text);

// Calls `check(alignment, length, placement)` for every alignment below
// `alignments`, every sampled length and both placements; a string of
// `length` bytes placed `high` has its terminator directly below the upper
// guard at one alignment of each length.
template <class Check>
void for_each_string_case(Check check) {
  const std::vector<std::size_t> lengths = sampled_lengths();
  for (const Placement placement : placements) {
    for (std::size_t alignment = 0; alignment < alignments; ++alignment) {
      for (const std::size_t length : lengths) {
        SCOPED_TRACE(testing::Message() << "alignment " << alignment << " " << name(placement)
                                        << ", length " << length);
        check(alignment, length, placement);
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

// The reference loops.
std::size_t length_of(const char* string);
std::int32_t difference_of(const char* a, const char* b, std::size_t count);
const char* first_of(const char* string, unsigned char byte);
const char* last_of(const char* string, unsigned char byte);

}  // namespace boundary
