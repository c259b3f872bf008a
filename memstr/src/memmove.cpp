#include <cstdint>

#include "memstr/memory.hpp"

namespace memstr {

void* memmove(void* dest, const void* src, std::size_t count) noexcept {
  auto* out = static_cast<unsigned char*>(dest);
  const auto* in = static_cast<const unsigned char*>(src);
  // Addresses are compared as integers: the blocks may belong to different
  // objects, where comparing the pointers themselves is unspecified.
  if (reinterpret_cast<std::uintptr_t>(out) < reinterpret_cast<std::uintptr_t>(in)) {
    for (std::size_t i = 0; i < count; ++i) out[i] = in[i];
  } else {
    for (std::size_t i = count; i > 0; --i) out[i - 1] = in[i - 1];
  }
  return dest;
}

}  // namespace memstr
