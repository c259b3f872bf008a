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
    std::array<char, 8 + 4> out;
    out.fill('#');
    const bool fits = capacity >= 6;
    EXPECT_EQ(platform::utf16_to_utf8(text, out.data(), capacity), fits);
    if (fits) {
      EXPECT_EQ(std::string(out.data()), "\xC3\xA9\xE6\x97\xA5");
    }
    for (std::size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(out[i], '#') << "byte " << i;
  }
}

TEST(Utf16ToUtf8, RefusesANullText) {
  char out[4];
  EXPECT_FALSE(platform::utf16_to_utf8(nullptr, out, sizeof out));
}

}  // namespace
