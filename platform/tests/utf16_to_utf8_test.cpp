/*
 * Exercises the converter at its edges: the room left in the output, the length chosen for a code
 * point, and the pairing of surrogates. One test walks the capacity across the exact fit and
 * watches guard bytes, one compares boundary inputs with their exact bytes, and one passes a null
 * text. The expected bytes fix a rule for malformed input: a surrogate without a partner is
 * encoded alone in three bytes, neither refused nor replaced.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "utf16_to_utf8.hpp"

namespace {

TEST(Utf16ToUtf8, FillsTheCapacityExactlyAndNeverWritesPastIt) {
  // "é日" takes 2 + 3 bytes and the terminator 1.
  const char16_t text[] = u"\u00E9\u65E5";
  for (std::size_t capacity = 0; capacity <= 8; ++capacity) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    // The 4 bytes past the largest capacity tried are a guard: even at capacity 8, an overrun
    // shows as a lost '#'.
    std::array<char, 8 + 4> out;
    out.fill('#');
    const bool fits = capacity >= 6;
    EXPECT_EQ(platform::utf16_to_utf8(text, out.data(), capacity), fits);
    if (fits) {
      EXPECT_EQ(std::string(out.data()), "\xC3\xA9\xE6\x97\xA5");
    }
    // Bytes below the capacity are left unchecked when the text does not fit, so a refused
    // conversion may leave partial output there. At capacity 0 the whole array must be untouched.
    for (std::size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], '#') << "byte " << i;
  }
}

TEST(Utf16ToUtf8, EncodesEachCodePointInTheFewestBytesAndPairsOnlyTrueSurrogatePairs) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string utf8;
  };
  const Case cases[] = {
      {"U+0001, the lowest one byte holds", u"\u0001", "\x01"},
      {"U+007F, the highest one byte holds", u"\u007F", "\x7F"},
      {"U+0080, the lowest in two bytes", u"\u0080", "\xC2\x80"},
      {"U+07FF, the highest in two bytes", u"\u07FF", "\xDF\xBF"},
      {"U+0800, the lowest in three bytes", u"\u0800", "\xE0\xA0\x80"},
      {"U+D7FF, just below the surrogates", u"\uD7FF", "\xED\x9F\xBF"},
      {"U+E000, just above them", u"\uE000", "\xEE\x80\x80"},
      {"U+FFFF, the highest in three bytes", u"\uFFFF", "\xEF\xBF\xBF"},
      {"U+10000, the lowest pair", u"\U00010000", "\xF0\x90\x80\x80"},
      {"U+10FFFF, the highest pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"U+D7FF then U+DC00 make no pair", std::u16string{0xD7FF, 0xDC00},
       "\xED\x9F\xBF\xED\xB0\x80"},
      {"U+DC00 then U+DC00 make no pair", std::u16string{0xDC00, 0xDC00},
       "\xED\xB0\x80\xED\xB0\x80"},
      {"U+DBFF then U+E000 make no pair", std::u16string{0xDBFF, 0xE000},
       "\xED\xAF\xBF\xEE\x80\x80"},
      {"a high surrogate before a pair stays alone", std::u16string{0xD800, 0xD800, 0xDC00, u'z'},
       "\xED\xA0\x80\xF0\x90\x80\x80z"},
      {"a high surrogate at the end stays alone", std::u16string{u'a', 0xDBFF}, "a\xED\xAF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The longest expected text is 8 bytes (3 + 4 + 1, a lone surrogate, a pair and 'z'), so 16
    // holds each case with its terminator.
    char out[16];
    ASSERT_TRUE(platform::utf16_to_utf8(c.text.c_str(), out, sizeof out));
    EXPECT_EQ(std::string(out), c.utf8);
  }
}

TEST(Utf16ToUtf8, RefusesANullText) {
  char out[4];
  EXPECT_FALSE(platform::utf16_to_utf8(nullptr, out, sizeof out));
}

}  // namespace
