// x86-64: the kernels for AVX-512. Built with AVX-512 F, BW and VL, BMI1
// and BMI2 enabled (see memstr/CMakeLists.txt); reached only through
// avx512_kernels, which is chosen only where the processor and the
// operating system support them.
#include "arch/x86_64/avx512.hpp"
#include "levels/kernel_set.hpp"

namespace memstr::detail {

constinit const KernelSet avx512_kernels = kernel_set<Avx512>;

}  // namespace memstr::detail
