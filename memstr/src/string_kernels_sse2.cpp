/*
 * Instantiates the string kernels over SSE2 operations as one constant-initialized table.
 */
#include "sse2_ops.hpp"
#include "string_scan.hpp"

namespace memstr::detail {

constinit const StringKernels sse2_string_kernels = string_kernel_set<Sse2>;

}  // namespace memstr::detail
