#pragma once

// The kernels: each routine's work on blocks and strings too long for its
// short path, built once per instruction-set level (levels/), and the set in
// use. dispatch/kernel_table.hpp lists them.
//
// A routine whose block is longer than short_limit (needs_kernel in
// blocks/size_ladders.hpp) hands on to its kernel with one indirect jump,
// and the kernel returns the routine's own result; the routine's test for
// that is laid out straight to the jump ([[likely]]), since the short sizes
// can better afford a taken branch. The string routines always jump.

#include <atomic>

#include "dispatch/kernel_table.hpp"
#include "level_table.hpp"

namespace memstr::detail {

#define MEMSTR_KERNEL_TYPE(name, result, parameters) \
  using name##_kernel_type = result parameters noexcept;
MEMSTR_KERNEL_TABLE(MEMSTR_KERNEL_TYPE)
#undef MEMSTR_KERNEL_TYPE

// The names the entries declare cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)

// One level's kernels.
struct KernelSet {
#define MEMSTR_KERNEL_FIELD(name, result, parameters) name##_kernel_type* name;
  MEMSTR_KERNEL_TABLE(MEMSTR_KERNEL_FIELD)
#undef MEMSTR_KERNEL_FIELD
};

#define MEMSTR_LEVEL_KERNELS(name, feature) extern const KernelSet name##_kernels;
MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_KERNELS)
#undef MEMSTR_LEVEL_KERNELS

// The kernels in use. Other libraries' initialisers call memcpy and memset
// before this module's own initialisers would run, so these are
// constant-initialised to kernels that, on the first call, choose the set
// for this processor, install it and hand on to it.
struct ActiveKernels {
#define MEMSTR_ACTIVE_KERNEL(name, result, parameters) std::atomic<name##_kernel_type*> name;
  MEMSTR_KERNEL_TABLE(MEMSTR_ACTIVE_KERNEL)
#undef MEMSTR_ACTIVE_KERNEL
};
extern ActiveKernels active_kernels;

// NOLINTEND(bugprone-macro-parentheses)

template <class Kernel>
Kernel* in_use(const std::atomic<Kernel*>& kernel) noexcept {
  return kernel.load(std::memory_order_relaxed);
}

}  // namespace memstr::detail
