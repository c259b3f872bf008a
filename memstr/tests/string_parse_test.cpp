/*
 * Checks atoi and split on short strings. The atoi cases compare plain return values. The split
 * cases run on a fixture holding a writable copy of the input and a token array filled with a
 * marker, so that the returned count, the token pointers, the rewritten string and the untouched
 * entries can be compared after one call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "guarded.hpp"
#include "memstr/cstring.hpp"

namespace {

using namespace std::string_view_literals;
using memstr_test::Guarded;

TEST(Atoi, TakesEveryByteAsADigitAndWrapsAt32Bits) {
  struct Case {
    const char* string;
    std::int32_t number;
  };
  // Each byte adds its value minus 48 to ten times the number so far, signs and spaces included.
  // "12a" gives 12 * 10 + (97 - 48) = 169, and "-5" gives (45 - 48) * 10 + 5 = -25.
  const Case cases[] = {
      {"", 0},
      {"0", 0},
      {"123", 123},
      {"007", 7},
      {"12a", 169},
      {"-5", -25},
      {"+1", -49},
      {" 7", -153},
      {"\xC3", 147},  // bytes are unsigned
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", 0},
      {"99999999999", 1215752191},
      {"12\09", 12},  // the 9 after the terminator is not read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.string)));
    EXPECT_EQ(memstr::atoi(c.string), c.number);
  }
}

// A string in a guarded block, and a token array whose unused entries keep a
// marker pointer.
struct SplitFixture {
  Guarded<16> text;
  // Only its address matters: being non-null, it tells an untouched entry from a closing null.
  char marker = 0;
  std::array<char*, 8> tokens;
  // The input may have at most 15 bytes, since its terminator must fit in the block too.
  explicit SplitFixture(std::string_view input) {
    for (std::size_t i = 0; i < input.size(); ++i) text.text()[i] = input[i];
    text.text()[input.size()] = '\0';
    tokens.fill(&marker);
  }
};

TEST(Split, CutsTheStringInPlaceAtRunsOfTheFirstDelimiterByte) {
  struct Case {
    const char* input;
    const char* delimiters;
    std::vector<std::ptrdiff_t> token_offsets;
    std::string_view rewritten;  // the string's bytes afterwards, its terminator included
  };
  // Only the delimiter that ends a token is overwritten. In "a,,b," the commas at 1 and 4 become
  // terminators, while the one at 2 is skipped and stays. With ",;" the semicolon does not cut.
  const Case cases[] = {
      {"a,,b,", ",", {0, 3}, "a\0,b\0\0"sv},
      {"  ab  cd ", " ", {2, 6}, "  ab\0 cd\0\0"sv},
      {",a", ",", {1}, ",a\0"sv},
      {",,,", ",", {}, ",,,\0"sv},
      {"", ",", {}, "\0"sv},
      {"abc", ",", {0}, "abc\0"sv},
      {"abc", "", {0}, "abc\0"sv},
      {"a;b,c", ",;", {0, 4}, "a;b\0c\0"sv},
      {"x\xC3y", "\xC3", {0, 2}, "x\0y\0"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.input)) + " at " +
                 ::testing::PrintToString(std::string(c.delimiters)));
    SplitFixture f(c.input);
    const std::size_t count = c.token_offsets.size();
    EXPECT_EQ(memstr::split(f.text.text(), c.delimiters, f.tokens.data()),
              static_cast<std::int32_t>(count));
    f.text.expect_contents(c.rewritten);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(f.tokens[i], f.text.text() + c.token_offsets[i]) << "token " << i;
    }
    // The null follows the last token, so the array needs one entry more than there are tokens,
    // even when there are none.
    EXPECT_EQ(f.tokens[count], nullptr) << "closing entry";
    for (std::size_t i = count + 1; i < f.tokens.size(); ++i) {
      EXPECT_EQ(f.tokens[i], &f.marker) << "entry " << i;
    }
  }
}

TEST(Split, ReturnsZeroAndWritesNothingWhenAnyPointerIsNull) {
  SplitFixture f("a,b");
  EXPECT_EQ(memstr::split(nullptr, ",", f.tokens.data()), 0);
  EXPECT_EQ(memstr::split(f.text.text(), nullptr, f.tokens.data()), 0);
  EXPECT_EQ(memstr::split(f.text.text(), ",", nullptr), 0);
  f.text.expect_contents("a,b\0"sv);
  for (char* entry : f.tokens) EXPECT_EQ(entry, &f.marker);
}

}  // namespace
