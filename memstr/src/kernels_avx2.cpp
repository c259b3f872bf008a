// Built with AVX2 enabled (see CMakeLists.txt); reached only through
// avx2_kernels, which is chosen only where the processor supports AVX2.
#include "avx2_ops.hpp"
#include "kernel_set.hpp"

namespace memstr::detail {

constinit const Kernels avx2_kernels = kernel_set<Avx2>;

}  // namespace memstr::detail
