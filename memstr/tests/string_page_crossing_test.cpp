// The string kernels where a string carries on from one page into the
// next: every start in the last 128 bytes of a page (a group of vectors at
// the widest level), so that the page end meets every offset of the
// kernels' vectors and groups. strcmp takes each pair of such starts of its
// two strings, each stopping at either string's page end; where a string
// ends on the last byte of its page, the next page is a guard page. The
// bytes around each string hold what the routine looks for, so that a read
// outside the string that reached the result shows.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

#include "memstr/cstring.hpp"
#include "string_boundary_support.hpp"

namespace {

using namespace boundary;

using StringPageCrossing = AtEveryLevel;
INSTANTIATE_TEST_SUITE_P(Levels, StringPageCrossing, testing::ValuesIn(memstr::vector_levels),
                         level_name);

constexpr std::size_t page = 4096;
// Strings start this many bytes or fewer before their page's end.
constexpr std::size_t starts = 128;
constexpr unsigned char needle = 0x9C;
constexpr std::size_t unbounded = std::numeric_limits<std::size_t>::max();

// A string of `length` bytes that are neither 0 nor `avoid`, starting
// `before_end` bytes before the end of the region's first page, with
// `around` in every other byte of the region.
char* string_across(const GuardedRegion& region, std::size_t before_end, std::size_t length,
                    std::uint32_t seed, unsigned char avoid, unsigned char around) {
  const auto region_size = static_cast<std::size_t>(region.end() - region.begin());
  for (std::size_t i = 0; i < region_size; ++i) region.begin()[i] = around;
  unsigned char* start = region.begin() + page - before_end;
  fill_random(start, length, seed);
  for (std::size_t i = 0; i < length; ++i) {
    if (start[i] == 0 || start[i] == avoid) start[i] = avoid == 1 ? 2 : 1;
  }
  start[length] = 0;
  return reinterpret_cast<char*>(start);
}

TEST_P(StringPageCrossing, StrlenStrchrAndStrrchrScanIntoTheNextPage) {
  const GuardedRegion region(2 * page);
  for (std::size_t before_end = 1; before_end <= starts; ++before_end) {
    for (std::size_t length = before_end; length < before_end + 160; ++length) {
      SCOPED_TRACE(testing::Message() << "start " << before_end << " bytes before the page end, "
                                      << "length " << length);
      char* string = string_across(region, before_end, length, static_cast<std::uint32_t>(length),
                                   needle, needle);
      ASSERT_EQ(strlen(string), length);
      ASSERT_EQ(memstr::strchr(string, needle), nullptr);
      ASSERT_EQ(memstr::strrchr(string, needle), nullptr);
      ASSERT_EQ(memstr::strrchr(string, 0), string + length);
      // Either side of the page end, and at both ends of the string.
      for (const std::size_t at : {before_end - 1, before_end, std::size_t{0}, length - 1}) {
        if (at >= length) continue;
        string[at] = static_cast<char>(needle);
        ASSERT_EQ(memstr::strchr(string, needle), first_of(string, needle)) << "needle at " << at;
        ASSERT_EQ(memstr::strrchr(string, needle), last_of(string, needle)) << "needle at " << at;
      }
    }
  }
}

// Where strcmp stops: two different bytes, or one string's terminator.
struct Stop {
  unsigned char in_a;
  unsigned char in_b;
};
constexpr Stop stops[] = {{0x01, 0x81}, {0xC3, 0x00}, {0x00, 0xC3}, {'a', 'b'}};

TEST_P(StringPageCrossing, StrcmpStopsAtEitherStringsPageEndForEveryPairOfStarts) {
  constexpr std::size_t length = 2 * starts + 40;
  const GuardedRegion firsts(2 * page);
  const GuardedRegion seconds(2 * page);
  // For a string that ends on the last byte of its page.
  const GuardedRegion first_ending(page);
  const GuardedRegion second_ending(page);
  for (std::size_t a_end = 1; a_end <= starts; ++a_end) {
    for (std::size_t b_end = 1; b_end <= starts; ++b_end) {
      SCOPED_TRACE(testing::Message() << "a starts " << a_end << " and b " << b_end
                                      << " bytes before their page's end");
      const auto seed = static_cast<std::uint32_t>(a_end * starts + b_end);
      char* a = string_across(firsts, a_end, length, seed, 0, 0xEE);
      char* b = string_across(seconds, b_end, length, seed, 0, 0x11);
      ASSERT_EQ(memstr::strcmp(a, b), 0);
      std::size_t case_number = 0;
      for (const std::size_t at : {a_end - 1, a_end, b_end - 1, b_end}) {
        const Stop& stop = stops[case_number++ % std::size(stops)];
        const char kept = a[at];
        a[at] = static_cast<char>(stop.in_a);
        b[at] = static_cast<char>(stop.in_b);
        ASSERT_EQ(memstr::strcmp(a, b), difference_of(a, b, unbounded)) << "stop at " << at;
        a[at] = b[at] = kept;
      }
      // Each string in turn ending on its page's last byte, against a guard.
      char* a_short = string_across(first_ending, a_end, a_end - 1, seed, 0, 0xEE);
      copy_bytes(reinterpret_cast<unsigned char*>(b),
                 reinterpret_cast<const unsigned char*>(a_short), a_end - 1);
      ASSERT_EQ(memstr::strcmp(a_short, b), difference_of(a_short, b, unbounded));
      ASSERT_EQ(memstr::strcmp(b, a_short), difference_of(b, a_short, unbounded));
      char* b_short = string_across(second_ending, b_end, b_end - 1, seed, 0, 0x11);
      copy_bytes(reinterpret_cast<unsigned char*>(a),
                 reinterpret_cast<const unsigned char*>(b_short), b_end - 1);
      ASSERT_EQ(memstr::strcmp(a, b_short), difference_of(a, b_short, unbounded));
      if (a_end == b_end) {
        ASSERT_EQ(memstr::strcmp(a_short, b_short), 0);
      }
    }
  }
}

}  // namespace
