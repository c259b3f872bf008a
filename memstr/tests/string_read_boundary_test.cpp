// The C-string routines that only read, on strings whose terminator ends up
// at every distance below 64 bytes from a guard page, at every alignment and
// the sampled lengths; every argument string, the second string of a
// comparison and the `accept` of strspn included, ends against a guard.
// Results are checked against plain loops.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "memstr/cstring.hpp"
#include "string_boundary_support.hpp"

namespace {

using namespace boundary;

using StringReadBoundaries = AtEveryLevel;
INSTANTIATE_TEST_SUITE_P(Levels, StringReadBoundaries, testing::ValuesIn(memstr::vector_levels),
                         level_name);

constexpr unsigned char needle = 0x9C;
constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

TEST_P(StringReadBoundaries, StrlenStopsAtTheTerminator) {
  const GuardedRegion region(small_region_size);
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    const char* string = place_string(region, alignment, length, placement, 1);
    ASSERT_EQ(strlen(string), length);
  });
}

TEST_P(StringReadBoundaries, StrchrAndStrrchrFindTheFirstAndLastByteOrNone) {
  const GuardedRegion region(small_region_size);
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    char* string = place_string(region, alignment, length, placement, 2, needle);
    ASSERT_EQ(memstr::strchr(string, needle), nullptr);
    ASSERT_EQ(memstr::strrchr(string, needle), nullptr);
    // Only the low 8 bits of the character count; 0 finds the terminator.
    for (const std::int32_t terminator : {0, 0x100, -256}) {
      ASSERT_EQ(memstr::strchr(string, terminator), string + length) << terminator;
      ASSERT_EQ(memstr::strrchr(string, terminator), string + length) << terminator;
    }
    if (length == 0) return;
    string[length - 1] = static_cast<char>(needle);
    string[(alignment * 7) % length] = static_cast<char>(needle);
    for (const std::int32_t character : {std::int32_t{needle}, needle + 0x300, needle - 256}) {
      ASSERT_EQ(memstr::strchr(string, character), first_of(string, needle)) << character;
      ASSERT_EQ(memstr::strrchr(string, character), last_of(string, needle)) << character;
    }
  });
}

// strrchr's last match, with the terminator at any distance beyond it and an
// earlier match before it: both may lie in vectors or groups of their own.
TEST_P(StringReadBoundaries, StrrchrFindsTheLastMatchWhereverTheTerminatorLies) {
  const GuardedRegion region(small_region_size);
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    if (length == 0) return;
    char* string = place_string(region, alignment, length, placement, 3, needle);
    const std::size_t last = (alignment * 7) % length;
    string[last] = static_cast<char>(needle);
    ASSERT_EQ(memstr::strrchr(string, needle), string + last);
    string[last / 3] = static_cast<char>(needle);
    ASSERT_EQ(memstr::strrchr(string, needle), string + last);
  });
}

// Differing byte pairs; a 0 makes that string the shorter one.
struct Difference {
  unsigned char first;
  unsigned char second;
};
constexpr Difference differences[] = {{0x01, 0x81}, {0x81, 0x01}, {0x00, 0xC3}, {0xC3, 0x00},
                                      {0x7F, 0x80}, {0xFF, 0x01}, {'a', 'b'},   {0x00, 0x01}};

TEST_P(StringReadBoundaries, StrcmpStrncmpAndSamestrStopAtTheFirstDifferenceOrTerminator) {
  const GuardedRegion firsts(small_region_size);
  const GuardedRegion seconds(small_region_size);
  std::size_t case_number = 0;
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    char* a = place_string(firsts, alignment, length, placement, 3);
    // The second string moves through the alignments independently of the first.
    unsigned char* second =
        place(seconds, (alignment + length) % alignments, length + 1, placement);
    copy_bytes(second, reinterpret_cast<const unsigned char*>(a), length + 1);
    char* b = reinterpret_cast<char*>(second);
    ASSERT_EQ(memstr::strcmp(a, b), 0);
    ASSERT_EQ(memstr::samestr(a, b), -1);
    ASSERT_EQ(memstr::strncmp(a, b, length + 1), 0);
    ASSERT_EQ(memstr::strncmp(a, b, unbounded), 0);
    if (length == 0) return;
    const Difference& d = differences[case_number++ % std::size(differences)];
    for (const std::size_t at : {length - 1, (alignment * 7) % length}) {
      const char kept = b[at];
      a[at] = static_cast<char>(d.first);
      b[at] = static_cast<char>(d.second);
      const std::int32_t expected = difference_of(a, b, unbounded);
      ASSERT_EQ(memstr::strcmp(a, b), expected) << "difference at " << at;
      ASSERT_EQ(memstr::samestr(a, b), 0) << "difference at " << at;
      ASSERT_EQ(memstr::strncmp(a, b, unbounded), expected) << "difference at " << at;
      ASSERT_EQ(memstr::strncmp(a, b, at + 1), expected) << "difference at " << at;
      ASSERT_EQ(memstr::strncmp(a, b, at), 0) << "difference at " << at;
      a[at] = b[at] = kept;
    }
  });
}

TEST_P(StringReadBoundaries, StrspnCountsTheRunUpToTheTerminator) {
  const GuardedRegion region(small_region_size);
  const GuardedRegion accepts(small_region_size);
  const char* accept = string_at_end(accepts, "x");
  const char* empty_accept = accept + 1;
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    char* string = place_string(region, alignment, length, placement, 4);
    for (std::size_t i = 0; i < length; ++i) string[i] = 'x';
    ASSERT_EQ(memstr::strspn(string, accept), static_cast<std::int32_t>(length));
    ASSERT_EQ(memstr::strspn(string, empty_accept), 0);
    if (length == 0) return;
    const std::size_t at = (alignment * 7) % length;
    string[at] = 'y';
    ASSERT_EQ(memstr::strspn(string, accept), static_cast<std::int32_t>(at));
  });
}

TEST_P(StringReadBoundaries, AtoiTakesEveryByteUpToTheTerminator) {
  const GuardedRegion region(small_region_size);
  for_each_string_case([&](std::size_t alignment, std::size_t length, Placement placement) {
    const char* string = place_string(region, alignment, length, placement, 5);
    std::uint32_t expected = 0;
    for (std::size_t i = 0; i < length; ++i) {
      expected = expected * 10u + (static_cast<unsigned char>(string[i]) - 48u);
    }
    ASSERT_EQ(memstr::atoi(string), static_cast<std::int32_t>(expected));
  });
}

// Strings over several pages, so that the scans cross page boundaries inside
// the string, with the terminator against the upper guard.
TEST_P(StringReadBoundaries, LongStringsAreScannedAcrossPages) {
  constexpr std::size_t length = 3 * 4096 + 45;
  const GuardedRegion firsts(length + alignments + 1);
  const GuardedRegion seconds(length + alignments + 1);
  for (const std::size_t alignment : {0u, 5u, 31u, 38u}) {
    SCOPED_TRACE(testing::Message() << "alignment " << alignment);
    char* a = place_string(firsts, alignment, length, Placement::high, 9, needle);
    auto* b = reinterpret_cast<char*>(
        place(seconds, (alignment + 17) % alignments, length + 1, Placement::high));
    copy_bytes(reinterpret_cast<unsigned char*>(b), reinterpret_cast<const unsigned char*>(a),
               length + 1);
    ASSERT_EQ(strlen(a), length);
    ASSERT_EQ(memstr::strchr(a, needle), nullptr);
    ASSERT_EQ(memstr::strcmp(a, b), 0);
    // Around the page boundaries in either string, and at both ends.
    const auto page_offset = [](const char* p) {
      return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(p) % 4096);
    };
    for (const std::size_t page_end : {4096 - page_offset(a), 4096 - page_offset(b)}) {
      for (const std::size_t at :
           {std::size_t{0}, page_end - 1, page_end, page_end + 4096 + 20, length - 1}) {
        const char kept = b[at];
        a[at] = static_cast<char>(needle);
        b[at] = static_cast<char>(0x11);
        ASSERT_EQ(memstr::strchr(a, needle), a + at) << "at " << at;
        ASSERT_EQ(memstr::strcmp(a, b), difference_of(a, b, unbounded)) << "at " << at;
        a[at] = b[at] = kept;
      }
    }
  }
}

}  // namespace
