// The kernels of the portable level at 64 bytes, on every processor.
#include "arch/generic/portable.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet portable64_kernels = kernel_set<Portable<64>>;

}  // namespace memstr::detail
