#include "memstr/memory.hpp"

extern "C" void* memcpy(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
  return dest;
}
