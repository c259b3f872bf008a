// aarch64: the kernels for NEON, which every aarch64 processor has.
#include "arch/aarch64/neon.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet neon_kernels = kernel_set<Neon>;

}  // namespace memstr::detail
