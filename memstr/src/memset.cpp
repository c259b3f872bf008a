#include "memstr/memory.hpp"

extern "C" void* memset(void* dest, int value, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  auto* out = static_cast<unsigned char*>(dest);
  const auto byte = static_cast<unsigned char>(value);
  for (std::size_t i = 0; i < count; ++i) out[i] = byte;
  return dest;
}
