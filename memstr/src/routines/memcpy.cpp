#include "dispatch/kernels.hpp"
#include "memstr/memory.hpp"
#include "routines/short_paths.hpp"

extern "C" void* memcpy(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  using namespace memstr::detail;
  if (needs_kernel(count)) [[likely]] {
    return in_use(active_kernels.copy)(dest, src, count);
  }
  return copy_short(dest, src, count);
}
