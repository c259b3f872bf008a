// x86-64: the kernels for AVX2. Built with AVX2 enabled (see memstr/CMakeLists.txt);
// reached only through avx2_kernels, which is chosen only where the
// processor supports AVX2.
#include "arch/x86_64/avx2.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet avx2_kernels = kernel_set<Avx2>;

}  // namespace memstr::detail
