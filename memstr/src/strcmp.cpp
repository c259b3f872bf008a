#include "kernels.hpp"
#include "memstr/cstring.hpp"
#include "string_kernels.hpp"

namespace memstr {

std::int32_t strcmp(const char* a, const char* b) noexcept {
  return detail::in_use(detail::active_string_kernels.compare)(a, b);
}

}  // namespace memstr
