// memcmp at every pair of alignments and the sampled lengths, against guard
// pages, and with a difference at every position of every length up to 512
// for a few alignment pairs. Every block is read-only to memcmp, so both are
// placed against guards: one against the upper, the other against the lower.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boundary_support.hpp"
#include "memstr/memory.hpp"

namespace {

using namespace boundary;

using CompareBoundaries = AtEveryLevel;
INSTANTIATE_TEST_SUITE_P(Levels, CompareBoundaries, testing::ValuesIn(memstr::vector_levels),
                         level_name);

// Differing byte pairs and the byte difference of each, the first block's
// byte against the second's, modulo 256 as a signed byte.
struct Difference {
  unsigned char first;
  unsigned char second;
  std::int32_t result;
};
constexpr Difference differences[] = {
    {0x01, 0x81, -128}, {0x81, 0x01, -128}, {0x00, 0xC3, 61}, {0xC3, 0x00, -61},
    {0x7F, 0x80, -1},   {0x80, 0x7F, 1},    {0xFF, 0x00, -1}, {'a', 'b', -1},
};

struct Blocks {
  Placement first;
  Placement second;
};
constexpr Blocks compare_placements[] = {{Placement::high, Placement::low},
                                         {Placement::low, Placement::high}};

// Two guarded regions holding equal copies of the same bytes at the places a
// case asks for.
class EqualBlocks {
 public:
  EqualBlocks() : firsts_(small_region_size), seconds_(small_region_size) {
    fill_random(firsts_.begin(), small_region_size, 3);
  }

  void place_blocks(std::size_t first_alignment, std::size_t second_alignment, std::size_t length,
                    Blocks placement) {
    first = place(firsts_, first_alignment, length, placement.first);
    second = place(seconds_, second_alignment, length, placement.second);
    copy_bytes(second, first, length);
  }

  unsigned char* first = nullptr;
  unsigned char* second = nullptr;

 private:
  GuardedRegion firsts_;
  GuardedRegion seconds_;
};

TEST_P(CompareBoundaries, MemcmpFindsEqualityAndADifferenceAtEveryAlignmentPair) {
  EqualBlocks blocks;
  const std::vector<std::size_t> lengths = sampled_lengths();
  std::size_t case_number = 0;
  for (const Blocks placement : compare_placements) {
    for (std::size_t a = 0; a < alignments; ++a) {
      for (std::size_t b = 0; b < alignments; ++b) {
        for (const std::size_t length : lengths) {
          const auto where = [&] {
            return testing::Message()
                   << "alignments " << a << " " << name(placement.first) << " and " << b << " "
                   << name(placement.second) << ", length " << length;
          };
          blocks.place_blocks(a, b, length, placement);
          ASSERT_EQ(memstr::memcmp(blocks.first, blocks.second, length), 0) << where();
          if (length == 0) continue;
          // The last byte, and one other position that moves from case to case.
          const Difference& d = differences[case_number++ % std::size(differences)];
          for (const std::size_t at : {length - 1, (a * 7 + b * 13) % length}) {
            const unsigned char kept = blocks.second[at];
            blocks.first[at] = d.first;
            blocks.second[at] = d.second;
            ASSERT_EQ(memstr::memcmp(blocks.first, blocks.second, length), d.result)
                << where() << ", difference at " << at;
            blocks.second[at] = blocks.first[at] = kept;
          }
        }
      }
    }
  }
}

TEST_P(CompareBoundaries, MemcmpReturnsTheFirstDifferenceAtEveryPositionOfEveryLength) {
  struct AlignmentPair {
    std::size_t first;
    std::size_t second;
  };
  constexpr AlignmentPair pairs[] = {{0, 0}, {1, 0}, {0, 33}, {17, 49}, {63, 62}};
  EqualBlocks blocks;
  for (const Blocks placement : compare_placements) {
    for (const AlignmentPair pair : pairs) {
      for (std::size_t length = 1; length <= longest_small_length; ++length) {
        SCOPED_TRACE(testing::Message()
                     << "alignments " << pair.first << " " << name(placement.first) << " and "
                     << pair.second << " " << name(placement.second) << ", length " << length);
        blocks.place_blocks(pair.first, pair.second, length, placement);
        for (std::size_t at = 0; at < length; ++at) {
          const Difference& d = differences[(at + length) % std::size(differences)];
          const unsigned char kept = blocks.second[at];
          blocks.first[at] = d.first;
          blocks.second[at] = d.second;
          // A later difference of the opposite sign, which must not count.
          const std::size_t later = (at + length) / 2;
          const bool second_difference = later > at;
          if (second_difference) {
            blocks.second[later] = static_cast<unsigned char>(blocks.first[later] ^ 0x80);
          }
          ASSERT_EQ(memstr::memcmp(blocks.first, blocks.second, length), d.result)
              << "difference at " << at;
          blocks.second[at] = blocks.first[at] = kept;
          if (second_difference) blocks.second[later] = blocks.first[later];
        }
      }
    }
  }
}

TEST_P(CompareBoundaries, MemcmpComparesLargeBlocksAtOddAlignments) {
  constexpr std::size_t length = (1 << 20) + 45;
  GuardedRegion firsts(length + alignments);
  GuardedRegion seconds(length + alignments);
  for (const Blocks placement : compare_placements) {
    unsigned char* first = place(firsts, 5, length, placement.first);
    unsigned char* second = place(seconds, 38, length, placement.second);
    fill_random(first, length, 4);
    copy_bytes(second, first, length);
    ASSERT_EQ(memstr::memcmp(first, second, length), 0) << name(placement.first);
    for (const std::size_t at : {std::size_t{0}, length / 2, length - 33, length - 1}) {
      const unsigned char kept = second[at];
      first[at] = 0x00;
      second[at] = 0xC3;
      ASSERT_EQ(memstr::memcmp(first, second, length), 61) << "difference at " << at;
      ASSERT_EQ(memstr::memcmp(second, first, length), -61) << "difference at " << at;
      second[at] = first[at] = kept;
    }
  }
}

}  // namespace
