#include "memstr/cstring.hpp"

namespace memstr {

std::int32_t atoi(const char* string) noexcept {
  // Unsigned arithmetic wraps without undefined behaviour, and the
  // conversion back gives the two's-complement value of the wrapped sum.
  std::uint32_t value = 0;
  for (const char* at = string; *at != '\0'; ++at) {
    const std::uint32_t byte = static_cast<unsigned char>(*at);
    value = value * 10u + (byte - 48u);
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace memstr
