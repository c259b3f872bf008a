/*
 * Checks strcpy and strncpy against tables of short strings. A table case copies into a fresh
 * guarded block, compares the returned pointer with the destination, then gives the block the
 * exact bytes that should have been written. Null arguments have separate tests, because the two
 * functions answer a null source differently.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "guarded.hpp"
#include "memstr/cstring.hpp"

namespace {

using namespace std::string_view_literals;
using memstr_test::Guarded;

TEST(Strcpy, CopiesUpToTheFirstTerminatorAndWritesNothingBeyondIt) {
  struct Case {
    const char* source;
    // Includes the terminator, so the literals need the sv suffix: a view made from a plain
    // literal would stop before its first zero byte.
    std::string_view written;
  };
  const Case cases[] = {
      {"", "\0"sv},         {"a", "a\0"sv}, {"hello", "hello\0"sv}, {"\x80\xFF", "\x80\xFF\0"sv},
      {"ab\0cd", "ab\0"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.source)));
    Guarded<8> dest;
    EXPECT_EQ(memstr::strcpy(dest.text(), c.source), dest.text());
    dest.expect_contents(c.written);
  }
}

TEST(Strcpy, ReturnsNullAndWritesNothingWhenEitherPointerIsNull) {
  Guarded<8> dest;
  EXPECT_EQ(memstr::strcpy(dest.text(), nullptr), nullptr);
  dest.expect_contents("");
  EXPECT_EQ(memstr::strcpy(nullptr, "abc"), nullptr);
}

TEST(Strncpy, WritesExactlyCountBytesPaddingWithTerminators) {
  struct Case {
    const char* source;
    std::size_t count;
    std::string_view written;
  };
  // In the last case the b lies within the count but behind the terminator, so zeros fill both
  // remaining places.
  const Case cases[] = {
      {"ab", 5, "ab\0\0\0"sv}, {"ab", 3, "ab\0"sv},
      {"ab", 2, "ab"},  // no terminator when the source fills the count
      {"abc", 1, "a"},         {"", 3, "\0\0\0"sv},
      {"ab", 0, ""},           {"\xC3\xA9", 4, "\xC3\xA9\0\0"sv},
      {"a\0b", 3, "a\0\0"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.source)) + ", count " +
                 std::to_string(c.count));
    Guarded<8> dest;
    EXPECT_EQ(memstr::strncpy(dest.text(), c.source, c.count), dest.text());
    dest.expect_contents(c.written);
  }
}

TEST(Strncpy, ReturnsTheDestinationAndWritesNothingWhenEitherPointerIsNull) {
  Guarded<8> dest;
  // Unlike strcpy, a null source gives back the destination, and the count of 5 brings no padding.
  EXPECT_EQ(memstr::strncpy(dest.text(), nullptr, 5), dest.text());
  dest.expect_contents("");
  EXPECT_EQ(memstr::strncpy(nullptr, "ab", 5), nullptr);
}

}  // namespace
