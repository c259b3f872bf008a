#pragma once

// The kernels' types, a level's set of kernels, and the set each level's
// file defines (levels/kernel_set.hpp). dispatch/kernel_table.hpp lists the
// kernels.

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

// NOLINTEND(bugprone-macro-parentheses)

}  // namespace memstr::detail
