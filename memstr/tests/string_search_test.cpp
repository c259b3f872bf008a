/*
 * Checks the searching functions strlen, strchr, strrchr and strspn on short strings, several with
 * bytes above 0x7F or with text behind an embedded terminator. Expected positions are kept as
 * offsets and turned into pointers into the case's own string before comparing. The pointer types
 * that strchr and strrchr return are checked at compile time.
 */
#include <gtest/gtest.h>

// The C library's header beside the module's: both declare strlen, and the
// declarations must agree.
#include <cstring>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "memstr/cstring.hpp"

namespace {

TEST(Strlen, CountsTheBytesBeforeTheFirstTerminator) {
  struct Case {
    const char* string;
    std::size_t length;
  };
  const Case cases[] = {{"", 0}, {"a", 1}, {"hello", 5}, {"\xFF\x80", 2}, {"ab\0cd", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.string)));
    EXPECT_EQ(strlen(c.string), c.length);
  }
}

TEST(StrchrAndStrrchr, FindTheFirstAndLastByteEqualToTheLowEightBitsOfTheCharacter) {
  // Stands for a null result; 0 cannot, as it is the offset of a match on the first byte.
  constexpr std::ptrdiff_t none = -1;
  struct Case {
    const char* string;
    std::int32_t character;
    std::ptrdiff_t first;
    std::ptrdiff_t last;
  };
  // 0x141 has the low byte 0x41, which is 'A', so it matches at 0 and 2 in "AbA". 0x100 has the
  // low byte 0 and so finds the terminator at offset 3.
  const Case cases[] = {
      {"abca", 'a', 0, 3},
      {"abc", 'b', 1, 1},
      {"abc", 'z', none, none},
      {"abc", 0, 3, 3},  // the terminator itself
      {"", 0, 0, 0},
      {"", 'a', none, none},
      {"AbA", 0x141, 0, 2},
      {"abc", 0x100, 3, 3},
      {"\xE9z\xE9", 0xE9, 0, 2},
      {"\xE9z\xE9", -23, 0, 2},  // -23 has the low 8 bits 0xE9
      {"b\0b", 'b', 0, 0},
      {"a\0b", 'b', none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.string)) + ", character " +
                 std::to_string(c.character));
    const char* first = c.first == none ? nullptr : c.string + c.first;
    const char* last = c.last == none ? nullptr : c.string + c.last;
    EXPECT_EQ(memstr::strchr(c.string, c.character), first);
    EXPECT_EQ(memstr::strrchr(c.string, c.character), last);
  }
}

TEST(StrchrAndStrrchr, AMutableStringGivesMutablePointers) {
  // declval is never evaluated here; only the overload chosen for a char* or const char* argument
  // counts.
  static_assert(std::is_same_v<decltype(memstr::strchr(std::declval<char*>(), 0)), char*>);
  static_assert(std::is_same_v<decltype(memstr::strrchr(std::declval<char*>(), 0)), char*>);
  static_assert(
      std::is_same_v<decltype(memstr::strchr(std::declval<const char*>(), 0)), const char*>);
  static_assert(
      std::is_same_v<decltype(memstr::strrchr(std::declval<const char*>(), 0)), const char*>);
  char text[] = "abca";
  EXPECT_EQ(memstr::strchr(text, 'a'), text);
  EXPECT_EQ(memstr::strrchr(text, 'a'), text + 3);
}

TEST(Strspn, CountsTheLeadingBytesEqualToTheFirstAcceptByteOnly) {
  struct Case {
    const char* string;
    const char* accept;
    std::int32_t span;
  };
  // Differs from the standard strspn, which takes accept as a set and would give 3 for "aab" with
  // "ab". Here only the a counts, giving 2, and "ba" gives 0 because the string does not start
  // with b. An empty accept matches nothing.
  const Case cases[] = {
      {"aab", "ab", 2}, {"aab", "ba", 0},         {"aaa", "a", 3},    {"aab", "", 0},
      {"", "a", 0},     {"\xC3\xC3x", "\xC3", 2}, {"aa\0aa", "a", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.string)) + " accepting " +
                 ::testing::PrintToString(std::string(c.accept)));
    EXPECT_EQ(memstr::strspn(c.string, c.accept), c.span);
  }
}

}  // namespace
