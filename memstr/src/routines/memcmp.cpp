#include "dispatch/kernels.hpp"
#include "memstr/memory.hpp"
#include "routines/short_paths.hpp"

namespace memstr {

std::int32_t memcmp(const void* a, const void* b, std::size_t count) noexcept {
  if (detail::needs_kernel(count)) [[likely]] {
    return detail::in_use(detail::active_kernels.compare)(a, b, count);
  }
  return detail::compare_short(a, b, count);
}

}  // namespace memstr
