// memcpy and memmove at every pair of source and destination alignments,
// against guard pages and canaries; memmove also across overlaps in both
// directions at every small distance. The full alignment matrix is run with
// the sampled lengths (every length up to 128, thinner above), and the
// overlaps with four alignments of the lower block, since the distance
// already sweeps the upper block through every alignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boundary_support.hpp"
#include "memstr/memory.hpp"

namespace {

using namespace boundary;

using CopyBoundaries = AtEveryLevel;
INSTANTIATE_TEST_SUITE_P(Levels, CopyBoundaries, testing::ValuesIn(memstr::vector_levels),
                         level_name);

using Copy = void* (*)(void*, const void*, std::size_t);

// The two placements a copy is tried in: each puts one block against the
// upper guard and the other against the lower one, so reads and writes past
// either end fault.
struct Placements {
  Placement source;
  Placement destination;
};
constexpr Placements copy_placements[] = {{Placement::high, Placement::low},
                                          {Placement::low, Placement::high}};

void expect_disjoint_copies(Copy copy) {
  GuardedRegion sources(small_region_size);
  GuardedRegion destinations(small_region_size);
  fill_random(sources.begin(), static_cast<std::size_t>(sources.end() - sources.begin()), 1);
  const std::vector<std::size_t> lengths = sampled_lengths();
  for (const Placements placement : copy_placements) {
    for (std::size_t from = 0; from < alignments; ++from) {
      for (std::size_t to = 0; to < alignments; ++to) {
        for (const std::size_t length : lengths) {
          const unsigned char* source = place(sources, from, length, placement.source);
          unsigned char* dest = place(destinations, to, length, placement.destination);
          fill_with_canaries(destinations, dest, length);
          ASSERT_EQ(copy(dest, source, length), dest);
          const auto wrong = first_wrong_byte(destinations, dest, length, source);
          ASSERT_FALSE(wrong) << "source alignment " << from << " " << name(placement.source)
                              << ", destination alignment " << to << " "
                              << name(placement.destination) << ", length " << length << ": byte "
                              << *wrong << " wrong";
        }
      }
    }
  }
}

TEST_P(CopyBoundaries, MemcpyCopiesExactlyTheBlockAtEveryAlignmentPair) {
  expect_disjoint_copies(memcpy);
}

TEST_P(CopyBoundaries, MemmoveCopiesDisjointBlocksAtEveryAlignmentPair) {
  expect_disjoint_copies(memstr::memmove);
}

// Moves blocks by a distance (destination minus source) inside one span
// that holds both, placed in a guarded region, and checks the span and its
// canaries against a plain byte-by-byte move made into a copy first.
class OverlappingMoves {
 public:
  explicit OverlappingMoves(std::size_t longest_span)
      : region_(longest_span + 2 * canary_span + alignments),
        original_(longest_span),
        expected_(longest_span) {
    fill_random(original_.data(), longest_span, 5);
  }

  testing::AssertionResult move(std::size_t alignment, std::size_t length, std::ptrdiff_t distance,
                                Placement placement) {
    const auto shift = static_cast<std::size_t>(distance < 0 ? -distance : distance);
    const std::size_t span = length + shift;
    const std::size_t source_offset = distance < 0 ? shift : 0;
    const std::size_t dest_offset = distance < 0 ? 0 : shift;
    unsigned char* block = place(region_, alignment, span, placement);
    fill_with_canaries(region_, block, span);
    copy_bytes(block, original_.data(), span);
    copy_bytes(expected_.data(), original_.data(), span);
    if (dest_offset < source_offset) {
      for (std::size_t i = 0; i < length; ++i) {
        expected_[dest_offset + i] = original_[source_offset + i];
      }
    } else {
      for (std::size_t i = length; i > 0; --i) {
        expected_[dest_offset + i - 1] = original_[source_offset + i - 1];
      }
    }

    unsigned char* dest = block + dest_offset;
    if (memstr::memmove(dest, block + source_offset, length) != dest) {
      return testing::AssertionFailure() << "returned another pointer than the destination";
    }
    if (const auto wrong = first_wrong_byte(region_, block, span, expected_.data())) {
      return testing::AssertionFailure() << "byte " << *wrong << " of the span wrong";
    }
    return testing::AssertionSuccess();
  }

 private:
  GuardedRegion region_;
  std::vector<unsigned char> original_;
  std::vector<unsigned char> expected_;
};

TEST_P(CopyBoundaries, MemmoveMovesOverlappingBlocksUpAndDownAtEverySmallDistance) {
  constexpr std::ptrdiff_t farthest = 136;
  OverlappingMoves moves(longest_small_length + farthest);
  const std::vector<std::size_t> lengths = sampled_lengths();
  for (const Placement placement : placements) {
    for (const std::size_t alignment : {0u, 1u, 31u, 33u}) {
      for (std::ptrdiff_t distance = -farthest; distance <= farthest; ++distance) {
        for (const std::size_t length : lengths) {
          ASSERT_TRUE(moves.move(alignment, length, distance, placement))
              << "length " << length << ", distance " << distance << ", span alignment "
              << alignment << ", " << name(placement);
        }
      }
    }
  }
}

TEST_P(CopyBoundaries, CopiesAndMovesLargeBlocksAtOddAlignments) {
  struct Case {
    std::size_t length;
    std::size_t from;
    std::size_t to;
  };
  // Up to tens of MiB, beyond any cache, where copies store around the caches;
  // on both sides of 2 KiB and 2 MiB, where a level may hand the copy to a
  // string instruction, with the destination just past and on a cache line.
  const Case cases[] = {
      {2047, 3, 63},          {2048, 0, 0},           {2048, 1, 63},
      {2048 + 77, 62, 1},     {4096 + 13, 0, 0},      {4096 + 13, 1, 33},
      {65536 + 7, 63, 5},     {(1 << 20) + 45, 0, 0}, {(1 << 20) + 45, 17, 50},
      {(2 << 20) - 1, 9, 63}, {(2 << 20), 40, 0},     {(16 << 20) + 45, 5, 38},
  };
  for (const Case& c : cases) {
    GuardedRegion sources(c.length + alignments);
    GuardedRegion destinations(c.length + alignments + canary_span);
    fill_random(sources.begin(), static_cast<std::size_t>(sources.end() - sources.begin()), 2);
    for (const Copy copy : {Copy{memcpy}, Copy{memstr::memmove}}) {
      for (const Placements placement : copy_placements) {
        SCOPED_TRACE(testing::Message()
                     << (copy == Copy{memcpy} ? "memcpy" : "memmove") << ", length " << c.length
                     << ", source alignment " << c.from << " " << name(placement.source)
                     << ", destination alignment " << c.to << " " << name(placement.destination));
        const unsigned char* source = place(sources, c.from, c.length, placement.source);
        unsigned char* dest = place(destinations, c.to, c.length, placement.destination);
        fill_with_canaries(destinations, dest, c.length);
        ASSERT_EQ(copy(dest, source, c.length), dest);
        const auto wrong = first_wrong_byte(destinations, dest, c.length, source);
        ASSERT_FALSE(wrong) << "byte " << *wrong << " wrong";
      }
    }
  }
}

// A whole page apart, the destination below the source runs the string
// instruction forward over the overlap where the processor's row takes
// that distance.
TEST_P(CopyBoundaries, MemmoveMovesLargeOverlappingBlocks) {
  constexpr std::size_t length = (1 << 20) + 45;
  OverlappingMoves moves(length + length / 2);
  for (const std::ptrdiff_t distance : {std::ptrdiff_t{1}, std::ptrdiff_t{33}, std::ptrdiff_t{4096},
                                        std::ptrdiff_t{4097}, std::ptrdiff_t{length / 2}}) {
    for (const std::ptrdiff_t signed_distance : {distance, -distance}) {
      for (const Placement placement : placements) {
        ASSERT_TRUE(moves.move(3, length, signed_distance, placement))
            << "distance " << signed_distance << ", " << name(placement);
      }
    }
  }
}

}  // namespace
