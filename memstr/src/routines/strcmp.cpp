#include "dispatch/kernels.hpp"
#include "memstr/cstring.hpp"

namespace memstr {

std::int32_t strcmp(const char* a, const char* b) noexcept {
  return detail::in_use(detail::active_kernels.string_compare)(a, b);
}

}  // namespace memstr
