#include "byte_difference.hpp"
#include "memstr/cstring.hpp"

namespace memstr {

std::int32_t strcmp(const char* a, const char* b) noexcept {
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  std::size_t i = 0;
  while (x[i] != 0 && x[i] == y[i]) ++i;
  return detail::byte_difference(x[i], y[i]);
}

}  // namespace memstr
