#include "string_boundary_support.hpp"

namespace boundary {

char* place_string(const GuardedRegion& region, std::size_t alignment, std::size_t length,
                   Placement placement, std::uint32_t seed, unsigned char avoid) {
  unsigned char* block = place(region, alignment, length + 1, placement);
  fill_random(block, length, seed);
  for (std::size_t i = 0; i < length; ++i) {
    if (block[i] == 0 || block[i] == avoid) block[i] = avoid == 1 ? 2 : 1;
  }
  block[length] = 0;
  return reinterpret_cast<char*>(block);
}

const char* string_at_end(const GuardedRegion& region, const char* text) {
  const std::size_t size = length_of(text) + 1;
  unsigned char* at = region.end() - size;
  copy_bytes(at, reinterpret_cast<const unsigned char*>(text), size);
  return reinterpret_cast<const char*>(at);
}

std::size_t length_of(const char* string) {
  std::size_t length = 0;
  while (string[length] != '\0') ++length;
  return length;
}

std::int32_t difference_of(const char* a, const char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x != y || x == 0) return static_cast<std::int8_t>(static_cast<std::uint8_t>(x - y));
  }
  return 0;
}

const char* first_of(const char* string, unsigned char byte) {
  for (const char* at = string;; ++at) {
    if (static_cast<unsigned char>(*at) == byte) return at;
    if (*at == '\0') return nullptr;
  }
}

const char* last_of(const char* string, unsigned char byte) {
  const char* last = nullptr;
  for (const char* at = string;; ++at) {
    if (static_cast<unsigned char>(*at) == byte) last = at;
    if (*at == '\0') return last;
  }
}

}  // namespace boundary
