#pragma once

#include <cstdint>

namespace test_support {

// A C string of `length` bytes 'x' and its terminator that costs about 2 MiB
// of memory whatever its length: one block of 'x' mapped again and again, and
// a last block holding the rest and the terminator. For texts of 4 GiB and
// more, whose length does not fit 32 bits. Read-only.
class LongText {
 public:
  // Throws std::runtime_error when the mappings cannot be made.
  explicit LongText(std::uint64_t length);
  ~LongText();
  LongText(const LongText&) = delete;
  LongText& operator=(const LongText&) = delete;

  [[nodiscard]] const char* c_str() const noexcept { return text_; }

  // Every block is this long, a multiple of every system's mapping
  // granularity.
  static constexpr std::uint64_t block_size = std::uint64_t{1} << 20;

 private:
  const char* text_ = nullptr;
  std::uint64_t span_ = 0;  // the bytes mapped, from text_
};

}  // namespace test_support
