#include "kernel_set.hpp"
#include "sse2_ops.hpp"

namespace memstr::detail {

constinit const Kernels sse2_kernels = kernel_set<Sse2>;

}  // namespace memstr::detail
