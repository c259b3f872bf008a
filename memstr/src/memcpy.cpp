#include "copy_in_place.hpp"
#include "kernels.hpp"
#include "memstr/memory.hpp"

extern "C" void* memcpy(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  using namespace memstr::detail;
  if (count > longest_in_place) [[likely]] {
    return in_use(active_kernels.copy)(dest, src, count);
  }
  return copy_in_place(dest, src, count);
}
