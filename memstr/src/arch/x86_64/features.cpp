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

// Its ERMS feature. A processor without leaf 7 gives no answer, which
// leaves `b` at 0.
bool processor_has_fast_strings() noexcept {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  constexpr unsigned erms = 1U << 9;  // CPUID leaf 7, EBX
  __get_cpuid_count(7, 0, &a, &b, &c, &d);
  return (b & erms) != 0;
}

}  // namespace memstr::detail
