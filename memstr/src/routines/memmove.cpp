#include "dispatch/kernels.hpp"
#include "memstr/memory.hpp"
#include "routines/short_paths.hpp"

namespace memstr {

// The short path loads every byte before it stores the first, so the
// direction does not matter; the kernel copies forward or backward as the
// overlap requires.
void* memmove(void* dest, const void* src, std::size_t count) noexcept {
  if (detail::needs_kernel(count)) [[likely]] {
    return detail::in_use(detail::active_kernels.move)(dest, src, count);
  }
  return detail::copy_short(dest, src, count);
}

}  // namespace memstr
