#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string_view>

namespace memstr_test {

constexpr unsigned char canary = 0xA5;

// A block with canary bytes on both sides of the span a routine may touch.
template <std::size_t N>
struct Guarded {
  static constexpr std::size_t guard = 16;
  std::array<unsigned char, guard + N + guard> bytes;
  Guarded() { bytes.fill(canary); }
  unsigned char* data() { return bytes.data() + guard; }
  char* text() { return reinterpret_cast<char*>(data()); }
  void expect_guards_intact() const {
    for (std::size_t i = 0; i < guard; ++i) {
      EXPECT_EQ(bytes[i], canary) << "byte " << guard - i << " before the block";
      EXPECT_EQ(bytes[guard + N + i], canary) << "byte " << i << " after the block";
    }
  }
  // The block starts with `written` and every byte after it is untouched.
  void expect_contents(std::string_view written) const {
    for (std::size_t i = 0; i < N; ++i) {
      const unsigned char expected =
          i < written.size() ? static_cast<unsigned char>(written[i]) : canary;
      EXPECT_EQ(bytes[guard + i], expected) << "byte " << i;
    }
    expect_guards_intact();
  }
};

}  // namespace memstr_test
