#pragma once

// The kernels in use where the first call chooses them: one pointer each,
// which the routines jump through (dispatch/kernels.hpp).

#include <atomic>

#include "dispatch/kernel_types.hpp"

namespace memstr::detail {

// The names the entries declare cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)

// Other libraries' initialisers call memcpy and memset before this module's
// own initialisers would run, so these are constant-initialised to kernels
// that, on the first call, choose the set for this processor, install it and
// hand on to it.
struct ActiveKernels {
#define MEMSTR_ACTIVE_KERNEL(name, result, parameters) std::atomic<name##_kernel_type*> name;
  MEMSTR_KERNEL_TABLE(MEMSTR_ACTIVE_KERNEL)
#undef MEMSTR_ACTIVE_KERNEL
};
// Hidden from other modules where the object format has visibility (ELF):
// within a shared library a routine then reads its pointer at a fixed
// distance from its own code, not through the global offset table, one
// instruction fewer before every jump to a kernel.
#if defined(__ELF__)
[[gnu::visibility("hidden")]] extern ActiveKernels active_kernels;
#else
extern ActiveKernels active_kernels;
#endif

// NOLINTEND(bugprone-macro-parentheses)

template <class Kernel>
Kernel* in_use(const std::atomic<Kernel*>& kernel) noexcept {
  return kernel.load(std::memory_order_relaxed);
}

}  // namespace memstr::detail
