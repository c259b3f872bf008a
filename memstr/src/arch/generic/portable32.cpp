// The kernels of the portable level at 32 bytes, on every processor.
#include "arch/generic/portable.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet portable32_kernels = kernel_set<Portable<32>>;

}  // namespace memstr::detail
