#pragma once

// The kernels in use where the build fixes the level: that level's own,
// known to every routine as it is compiled, so that a routine calls its
// kernel directly (dispatch/kernels.hpp). The whole module is then built
// for that level; fixed_level.hpp, which the build writes, names it.

#include "dispatch/kernel_types.hpp"
#include "fixed_level.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {
namespace {

constexpr KernelSet active_kernels = kernel_set<FixedLevel>;

template <class Kernel>
constexpr Kernel* in_use(Kernel* kernel) noexcept {
  return kernel;
}

}  // namespace
}  // namespace memstr::detail
