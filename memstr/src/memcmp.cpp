#include "byte_difference.hpp"
#include "memstr/memory.hpp"

namespace memstr {

std::int32_t memcmp(const void* a, const void* b, std::size_t count) noexcept {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < count; ++i) {
    if (x[i] != y[i]) return detail::byte_difference(x[i], y[i]);
  }
  return 0;
}

}  // namespace memstr
