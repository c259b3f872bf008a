// memset and memset32 at every alignment and length up to 512 bytes and at a
// few large sizes, against guard pages and canaries. Filling reads no source,
// so the cost is one pass per case and every length is tried.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "boundary_support.hpp"
#include "memstr/memory.hpp"

namespace {

using namespace boundary;

using FillBoundaries = AtEveryLevel;
INSTANTIATE_TEST_SUITE_P(Levels, FillBoundaries, testing::ValuesIn(memstr::vector_levels),
                         level_name);

// Fill values whose low byte is what lands in memory: 0x1C3 stores 0xC3.
constexpr int fill_values[] = {0x00, 0xFF, 0x1C3, -1, 0x5A, 0x12345680};

std::vector<unsigned char> filled_with(int value, std::size_t length) {
  const auto byte = static_cast<unsigned char>(value);
  return repeated(&byte, 1, length);
}

// The bytes of `count` copies of `word` in memory, least significant first.
std::vector<unsigned char> words_of(std::uint32_t word, std::size_t count) {
  const unsigned char bytes[] = {
      static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
      static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
  return repeated(bytes, 4, count * 4);
}

TEST_P(FillBoundaries, MemsetFillsExactlyTheBlockAtEveryAlignmentAndLength) {
  std::vector<std::vector<unsigned char>> expected;
  for (const int value : fill_values) expected.push_back(filled_with(value, longest_small_length));
  GuardedRegion region(small_region_size);
  std::size_t case_number = 0;
  for (const Placement placement : placements) {
    for (std::size_t alignment = 0; alignment < alignments; ++alignment) {
      for (std::size_t length = 0; length <= longest_small_length; ++length, ++case_number) {
        const std::size_t value = case_number % std::size(fill_values);
        unsigned char* block = place(region, alignment, length, placement);
        fill_with_canaries(region, block, length);
        ASSERT_EQ(memset(block, fill_values[value], length), block);
        const auto wrong = first_wrong_byte(region, block, length, expected[value].data());
        ASSERT_FALSE(wrong) << "value " << fill_values[value] << ", alignment " << alignment
                            << ", length " << length << ", " << name(placement) << ": byte "
                            << *wrong << " wrong";
      }
    }
  }
}

// A uint32_t pointer ought to be 4-aligned, but memset32, like the plain
// loop it replaces, fills from any address: the words keep their byte order
// from the first byte on.
TEST_P(FillBoundaries, Memset32FillsExactlyTheWordsAtEveryAlignmentAndCount) {
  constexpr std::uint32_t value = 0xC3008107u;
  const std::vector<unsigned char> expected = words_of(value, longest_small_length / 4);
  GuardedRegion region(small_region_size);
  for (const Placement placement : placements) {
    for (std::size_t alignment = 0; alignment < alignments; ++alignment) {
      for (std::size_t count = 0; count <= longest_small_length / 4; ++count) {
        unsigned char* block = place(region, alignment, count * 4, placement);
        fill_with_canaries(region, block, count * 4);
        auto* words = reinterpret_cast<std::uint32_t*>(block);
        ASSERT_EQ(memstr::memset32(words, value, count), words);
        const auto wrong = first_wrong_byte(region, block, count * 4, expected.data());
        ASSERT_FALSE(wrong) << "alignment " << alignment << ", count " << count << ", "
                            << name(placement) << ": byte " << *wrong << " wrong";
      }
    }
  }
}

TEST_P(FillBoundaries, FillsLargeBlocksAtOddAlignments) {
  constexpr int byte = 0x3C;
  constexpr std::uint32_t word = 0x01020384u;
  // Up to tens of MiB, beyond any cache, where fills store around the caches,
  // and on both sides of 4 KiB, where a level may hand the fill to a string
  // instruction.
  for (const std::size_t length :
       {std::size_t{4096 - 4}, std::size_t{4096}, std::size_t{4096 + 12}, std::size_t{65536 + 4},
        std::size_t{(1 << 20) + 44}, std::size_t{(32 << 20) + 44}}) {
    const std::vector<unsigned char> bytes = filled_with(byte, length);
    const std::vector<unsigned char> words = words_of(word, length / 4);
    GuardedRegion region(length + 2 * canary_span + alignments);
    for (const Placement placement : placements) {
      for (const std::size_t alignment : {0u, 4u, 1u, 33u, 63u}) {
        SCOPED_TRACE(testing::Message() << "alignment " << alignment << ", length " << length
                                        << ", " << name(placement));
        unsigned char* block = place(region, alignment, length, placement);
        fill_with_canaries(region, block, length);
        ASSERT_EQ(memset(block, byte, length), block);
        auto wrong = first_wrong_byte(region, block, length, bytes.data());
        ASSERT_FALSE(wrong) << "memset: byte " << *wrong << " wrong";
        auto* first_word = reinterpret_cast<std::uint32_t*>(block);
        ASSERT_EQ(memstr::memset32(first_word, word, length / 4), first_word);
        wrong = first_wrong_byte(region, block, length, words.data());
        ASSERT_FALSE(wrong) << "memset32: byte " << *wrong << " wrong";
      }
    }
  }
}

}  // namespace
