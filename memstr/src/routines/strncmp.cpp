#include "memstr/cstring.hpp"
#include "ops/byte_difference.hpp"

namespace memstr {

std::int32_t strncmp(const char* a, const char* b, std::size_t count) noexcept {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  for (std::size_t i = 0; i < count; ++i) {
    if (x[i] != y[i] || x[i] == 0) return detail::byte_difference(x[i], y[i]);
  }
  return 0;
}

}  // namespace memstr
