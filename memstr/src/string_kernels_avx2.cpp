// Built with AVX2 enabled (see CMakeLists.txt); reached only through
// avx2_string_kernels, which is chosen only where the processor supports AVX2.
#include "avx2_ops.hpp"
#include "string_scan.hpp"

namespace memstr::detail {

constinit const StringKernels avx2_string_kernels = string_kernel_set<Avx2>;

}  // namespace memstr::detail
