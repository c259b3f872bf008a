// x86-64: the kernels for SSE2, which every x86-64 processor has.
#include "arch/x86_64/sse2.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet sse2_kernels = kernel_set<Sse2>;

}  // namespace memstr::detail
