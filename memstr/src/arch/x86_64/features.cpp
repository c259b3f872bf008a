// x86-64: the processor's features the dispatch asks for, from CPUID.
#include <cpuid.h>

#include "arch/x86_64/features.hpp"
#include "dispatch/processor.hpp"

namespace memstr::detail {

// The processor's features are read by an initialiser that may not have
// run yet; this reads them now.
bool processor_has_avx2() noexcept {
  __builtin_cpu_init();
  return static_cast<bool>(__builtin_cpu_supports("avx2"));
}

bool avx512_usable(unsigned xcr0, unsigned leaf7_ebx) noexcept {
  // XCR0's SSE, AVX, opmask, lower and upper ZMM state.
  constexpr unsigned zmm_state = 0xe6;
  // CPUID leaf 7, EBX: AVX-512F, AVX-512BW, AVX-512VL, BMI1, BMI2. BMI1's
  // tzcnt, unlike the bsf GCC otherwise takes, needs no sign extension after
  // the lowest lane of a mask is found.
  constexpr unsigned wanted = 1U << 16 | 1U << 30 | 1U << 31 | 1U << 3 | 1U << 8;
  return (xcr0 & zmm_state) == zmm_state && (leaf7_ebx & wanted) == wanted;
}

// Asked of CPUID and XGETBV here rather than of the compiler's runtime, whose
// answer for AVX-512 depends on its version testing the registers' state.
bool processor_has_avx512() noexcept {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  constexpr unsigned osxsave = 1U << 27;  // CPUID leaf 1, ECX
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return false;
  // XGETBV exists only where the operating system has turned it on.
  unsigned xcr0 = 0;
  if ((c & osxsave) != 0) {
    unsigned high = 0;
    asm("xgetbv" : "=a"(xcr0), "=d"(high) : "c"(0));
  }
  b = 0;
  __get_cpuid_count(7, 0, &a, &b, &c, &d);
  return avx512_usable(xcr0, b);
}

}  // namespace memstr::detail
