#pragma once

// Reads a fuzz input from its first byte on, so that a seed can be written by
// hand: one byte per choice, little-endian integers, raw bytes for contents.
// Past the end every read gives zeros, so any input decodes to something.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  [[nodiscard]] bool empty() const { return at_ == end_; }

  std::uint8_t byte() { return empty() ? 0 : *at_++; }

  std::uint16_t u16() {
    const std::uint16_t low = byte();
    return static_cast<std::uint16_t>(low | byte() << 8);
  }

  std::uint32_t u32() {
    const std::uint32_t low = u16();
    return low | std::uint32_t{u16()} << 16;
  }

  std::uint64_t u64() {
    const std::uint64_t low = u32();
    return low | std::uint64_t{u32()} << 32;
  }

  // A number from 0 to `most`, from two bytes.
  std::size_t up_to(std::size_t most) { return u16() % (most + 1); }

  // Exactly `count` bytes: those left in the input, then zeros.
  std::vector<unsigned char> bytes(std::size_t count) {
    std::vector<unsigned char> out(count, 0);
    for (auto& b : out) b = byte();
    return out;
  }

  // Exactly `count` bytes of a block's contents: those left in the input,
  // then bytes that vary from each to the next and from block to block. A
  // block longer than the input would otherwise end in zeros, and a copy of
  // zeros onto zeros shows no fault in the bytes it leaves out.
  std::vector<unsigned char> contents(std::size_t count) {
    std::vector<unsigned char> out(count, 0);
    for (auto& b : out) {
      // The high bits of Knuth's multiplicative hash of a running count.
      b = empty() ? static_cast<std::uint8_t>((++past_end_ * 2654435761U) >> 24) : *at_++;
    }
    return out;
  }

  // A C string's contents: a length from 0 to `longest`, from two bytes as
  // up_to reads it, and up to that many bytes, ended early by a zero byte,
  // which is consumed.
  std::string text(std::size_t longest) {
    std::string out;
    for (std::size_t length = up_to(longest); length > 0 && !empty(); --length) {
      const char c = static_cast<char>(byte());
      if (c == '\0') break;
      out.push_back(c);
    }
    return out;
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint32_t past_end_ = 0;  // contents' bytes given past the end so far
};

}  // namespace fuzz
