#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "guarded.hpp"
#include "memstr/memory.hpp"

namespace {

using memstr_test::canary;
using memstr_test::Guarded;

TEST(Memset, StoresTheLowByteOfTheValueIntoExactlyCountBytes) {
  struct Case {
    int value;
    std::size_t count;
    unsigned char stored;
  };
  const Case cases[] = {
      {0, 0, 0},         {0, 1, 0},     {0x41, 7, 0x41},
      {0x1FF, 32, 0xFF}, {-1, 5, 0xFF}, {0x12345680, 9, 0x80},
      {0x100, 31, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("value " + std::to_string(c.value) + ", count " + std::to_string(c.count));
    Guarded<32> block;
    EXPECT_EQ(memset(block.data(), c.value, c.count), block.data());
    for (std::size_t i = 0; i < 32; ++i) {
      EXPECT_EQ(block.data()[i], i < c.count ? c.stored : canary) << "byte " << i;
    }
    block.expect_guards_intact();
  }
}

TEST(Memset32, StoresTheWholeWordIntoExactlyCountWords) {
  for (const std::size_t count : {0u, 1u, 3u, 8u}) {
    SCOPED_TRACE("count " + std::to_string(count));
    Guarded<32> block;
    auto* words = reinterpret_cast<std::uint32_t*>(block.data());
    EXPECT_EQ(memstr::memset32(words, 0x11223344u, count), words);
    for (std::size_t i = 0; i < 8; ++i) {
      const std::uint32_t expected = i < count ? 0x11223344u : 0xA5A5A5A5u;
      EXPECT_EQ(words[i], expected) << "word " << i;
    }
    block.expect_guards_intact();
  }
}

TEST(Memcpy, CopiesExactlyCountBytesInOrder) {
  for (const std::size_t count : {0u, 1u, 2u, 15u, 16u, 17u, 32u}) {
    SCOPED_TRACE("count " + std::to_string(count));
    unsigned char source[32];
    for (std::size_t i = 0; i < 32; ++i) source[i] = static_cast<unsigned char>(0x80 + i);
    Guarded<32> block;
    EXPECT_EQ(memcpy(block.data(), source, count), block.data());
    for (std::size_t i = 0; i < 32; ++i) {
      EXPECT_EQ(block.data()[i], i < count ? source[i] : canary) << "byte " << i;
    }
    block.expect_guards_intact();
  }
}

TEST(Memmove, MovesOverlappingBlocksWithoutSmearing) {
  struct Case {
    const char* name;
    std::size_t from;
    std::size_t to;
    std::size_t count;
    const char* result;
  };
  const Case cases[] = {
      {"up by one", 0, 1, 5, "aabcdeghij"},   {"up by three", 2, 5, 5, "abcdecdefg"},
      {"down by one", 1, 0, 5, "bcdeffghij"}, {"down by three", 5, 2, 5, "abfghijhij"},
      {"onto itself", 3, 3, 4, "abcdefghij"}, {"disjoint", 0, 6, 3, "abcdefabcj"},
      {"count zero", 0, 1, 0, "abcdefghij"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guarded<10> block;
    const std::string initial = "abcdefghij";
    for (std::size_t i = 0; i < 10; ++i) block.data()[i] = static_cast<unsigned char>(initial[i]);
    EXPECT_EQ(memstr::memmove(block.data() + c.to, block.data() + c.from, c.count),
              block.data() + c.to);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), 10), c.result);
    block.expect_guards_intact();
  }
}

TEST(Memcmp, ReturnsTheByteDifferenceAtTheFirstDifference) {
  struct Case {
    std::array<unsigned char, 4> a;
    std::array<unsigned char, 4> b;
    std::size_t count;
    std::int32_t result;
  };
  const Case cases[] = {
      {{'a', 'b', 'c', 'd'}, {'a', 'b', 'c', 'd'}, 4, 0},
      {{'a', 0, 0, 0}, {'b', 0, 0, 0}, 1, -1},
      {{'b', 0, 0, 0}, {'a', 0, 0, 0}, 1, 1},
      {{0x01, 0, 0, 0}, {0x81, 0, 0, 0}, 1, -128},
      {{0x81, 0, 0, 0}, {0x01, 0, 0, 0}, 1, -128},
      {{0x00, 0, 0, 0}, {0xC3, 0, 0, 0}, 1, 61},
      {{0xFF, 0, 0, 0}, {0x00, 0, 0, 0}, 1, -1},
      {{0x80, 0, 0, 0}, {0x00, 0, 0, 0}, 1, -128},
      {{0x7F, 0, 0, 0}, {0x00, 0, 0, 0}, 1, 127},
      {{'x', 'y', 1, 9}, {'x', 'y', 2, 0}, 4, -1},  // later bytes ignored
      {{'x', 'y', 1, 0}, {'x', 'y', 2, 0}, 2, 0},   // difference beyond count
      {{1, 2, 3, 4}, {5, 6, 7, 8}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.a) + " against " + ::testing::PrintToString(c.b) +
                 ", count " + std::to_string(c.count));
    EXPECT_EQ(memstr::memcmp(c.a.data(), c.b.data(), c.count), c.result);
  }
}

TEST(Memcmp, CountZeroReadsNothing) { EXPECT_EQ(memstr::memcmp(nullptr, nullptr, 0), 0); }

}  // namespace
