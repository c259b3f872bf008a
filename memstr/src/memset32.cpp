#include "memstr/memory.hpp"

namespace memstr {

std::uint32_t* memset32(std::uint32_t* dest, std::uint32_t value, std::size_t count) noexcept {
  for (std::size_t i = 0; i < count; ++i) dest[i] = value;
  return dest;
}

}  // namespace memstr
