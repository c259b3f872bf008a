#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "memstr/cstring.hpp"

namespace {

std::string describe(const char* a, const char* b) {
  return ::testing::PrintToString(std::string(a)) + " against " +
         ::testing::PrintToString(std::string(b));
}

struct Comparison {
  const char* a;
  const char* b;
  std::int32_t result;
};

TEST(Strcmp, ReturnsTheByteDifferenceWhereTheStringsDifferOrEnd) {
  const Comparison cases[] = {
      {"", "", 0},
      {"abc", "abc", 0},
      {"abc", "abd", -1},
      {"abd", "abc", 1},
      {"ab", "abc", -99},
      {"abc", "ab", 99},
      {"", "\xC3", 61},
      {"\xC3", "", -61},
      {"\x01", "\x81", -128},
      {"\x81", "\x01", -128},
      {"a\xFF", "a\x01", -2},
      {"\x7F", "\x80", -1},
      {"ab\0x", "ab\0y", 0},  // stops at the terminator
  };
  for (const Comparison& c : cases) {
    SCOPED_TRACE(describe(c.a, c.b));
    EXPECT_EQ(memstr::strcmp(c.a, c.b), c.result);
  }
}

TEST(Samestr, GivesAllBitsSetForEqualStringsAndZeroOtherwise) {
  const Comparison cases[] = {
      {"x", "x", -1}, {"", "", -1},     {"\xC3\xA9", "\xC3\xA9", -1},
      {"x", "y", 0},  {"ab", "abc", 0}, {"", "\xC3", 0},
  };
  for (const Comparison& c : cases) {
    SCOPED_TRACE(describe(c.a, c.b));
    EXPECT_EQ(memstr::samestr(c.a, c.b), c.result);
  }
}

TEST(Strncmp, ComparesAtMostCountBytes) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t count;
    std::int32_t result;
  };
  const Case cases[] = {
      {"ab\0x", "ab\0y", 4, 0},  // stops at the common terminator
      {"abcd", "abce", 3, 0},      {"abcd", "abce", 4, -1}, {"abcd", "abce", 0, 0},
      {"abc", "abd", 100, -1},     {"ab", "abc", 2, 0},     {"ab", "abc", 5, -99},
      {"abc", "ab", 3, 99},        {"", "\xC3", 1, 61},     {"\x81", "\x01", 1, -128},
      {"a\x01", "a\x81", 2, -128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.a, c.b) + ", count " + std::to_string(c.count));
    EXPECT_EQ(memstr::strncmp(c.a, c.b, c.count), c.result);
  }
}

}  // namespace
