#include "dispatch/kernels.hpp"
#include "memstr/memory.hpp"
#include "routines/short_paths.hpp"

namespace memstr {

std::int32_t memcmp(const void* a, const void* b, std::size_t count) noexcept {
  if (count > detail::short_limit) [[likely]] {
    return detail::in_use(detail::active_kernels.compare)(a, b, count);
  }
  return detail::compare_short(a, b, count);
}

}  // namespace memstr
