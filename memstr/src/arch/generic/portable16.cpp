// The kernels of the portable level at 16 bytes, on every processor.
#include "arch/generic/portable.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet portable16_kernels = kernel_set<Portable<16>>;

}  // namespace memstr::detail
