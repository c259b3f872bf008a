// POSIX: file names are byte strings, taken to be UTF-8.
#include "utf16_to_utf8.hpp"

namespace platform {
namespace {

bool is_high_surrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Reads one code point from `text`, a pair of surrogates as one, and moves
// past it.
char32_t next_code_point(const char16_t*& text) {
  const char32_t first = *text++;
  if (is_high_surrogate(first) && is_low_surrogate(*text)) {
    const char32_t second = *text++;
    return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
  }
  return first;
}

char byte(char32_t value) { return static_cast<char>(static_cast<unsigned char>(value)); }

}  // namespace

bool utf16_to_utf8(const char16_t* text, char* out, std::size_t capacity) noexcept {
  if (text == nullptr) return false;
  std::size_t length = 0;
  while (*text != 0) {
    const char32_t c = next_code_point(text);
    const std::size_t size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (capacity - length <= size) return false;  // keeps room for the terminator
    char* at = out + length;
    switch (size) {
      case 1: at[0] = byte(c); break;
      case 2:
        at[0] = byte(0xC0 | (c >> 6));
        at[1] = byte(0x80 | (c & 0x3F));
        break;
      case 3:
        at[0] = byte(0xE0 | (c >> 12));
        at[1] = byte(0x80 | ((c >> 6) & 0x3F));
        at[2] = byte(0x80 | (c & 0x3F));
        break;
      default:
        at[0] = byte(0xF0 | (c >> 18));
        at[1] = byte(0x80 | ((c >> 12) & 0x3F));
        at[2] = byte(0x80 | ((c >> 6) & 0x3F));
        at[3] = byte(0x80 | (c & 0x3F));
        break;
    }
    length += size;
  }
  if (capacity == length) return false;
  out[length] = 0;
  return true;
}

}  // namespace platform
