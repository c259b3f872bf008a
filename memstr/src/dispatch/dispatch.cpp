#include <cpuid.h>

#include "dispatch/kernels.hpp"
#include "memstr/vector_level.hpp"
#include "ops/string_instructions.hpp"

namespace memstr {
namespace detail {
namespace {

bool supported(VectorLevel level) noexcept {
  // The processor's features are read by an initialiser that may not have
  // run yet; this reads them now. The check includes the operating system's
  // support for the wider registers.
  __builtin_cpu_init();
  switch (level) {
#define MEMSTR_LEVEL_SUPPORTED(name, feature) \
  case VectorLevel::name: return static_cast<bool>(__builtin_cpu_supports(feature));
    MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_SUPPORTED)
#undef MEMSTR_LEVEL_SUPPORTED
  }
  return false;
}

const KernelSet& kernels_of(VectorLevel level) noexcept {
  switch (level) {
#define MEMSTR_LEVEL_SET(name, feature) \
  case VectorLevel::name: return name##_kernels;
    MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_SET)
#undef MEMSTR_LEVEL_SET
  }
  return sse2_kernels;
}

// Whether the processor reports fast string operations (its ERMS feature).
// A processor without leaf 7 gives no answer, which leaves `b` at 0.
bool processor_has_fast_strings() noexcept {
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  constexpr unsigned erms = 1U << 9;  // CPUID leaf 7, EBX
  __get_cpuid_count(7, 0, &a, &b, &c, &d);
  return (b & erms) != 0;
}

// The fast-string answer is stored before the kernels: a thread that sees
// the new kernels before the answer takes the vector loops for a while,
// which store the same bytes.
void install(VectorLevel level) noexcept {
  __atomic_store_n(&processor_runs_strings_fast, processor_has_fast_strings(), __ATOMIC_RELAXED);
  const KernelSet& set = kernels_of(level);
#define MEMSTR_INSTALL(name, result, parameters, arguments) \
  active_kernels.name.store(set.name, std::memory_order_relaxed);
  MEMSTR_KERNEL_TABLE(MEMSTR_INSTALL)
#undef MEMSTR_INSTALL
}

// Threads that race here all install the same set. A level chosen through
// use_vector_level before the first call is replaced, which only tests and
// benchmarks do, after calls have been made.
const KernelSet& choose_kernels() noexcept {
  const VectorLevel best = best_vector_level();
  install(best);
  return kernels_of(best);
}

#define MEMSTR_ON_FIRST_CALL(name, result, parameters, arguments) \
  result name##_on_first_call parameters noexcept { return choose_kernels().name arguments; }
MEMSTR_KERNEL_TABLE(MEMSTR_ON_FIRST_CALL)
#undef MEMSTR_ON_FIRST_CALL

}  // namespace

bool processor_runs_strings_fast{};

#define MEMSTR_FIRST_CALL(name, result, parameters, arguments) name##_on_first_call,
constinit ActiveKernels active_kernels{MEMSTR_KERNEL_TABLE(MEMSTR_FIRST_CALL)};
#undef MEMSTR_FIRST_CALL

}  // namespace detail

const char* vector_level_name(VectorLevel level) noexcept {
  switch (level) {
#define MEMSTR_LEVEL_NAME(name, feature) \
  case VectorLevel::name: return #name;
    MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_NAME)
#undef MEMSTR_LEVEL_NAME
  }
  return "";
}

VectorLevel best_vector_level() noexcept {
  VectorLevel best = VectorLevel::sse2;
  for (const VectorLevel level : vector_levels) {
    if (detail::supported(level)) best = level;
  }
  return best;
}

bool use_vector_level(VectorLevel level) noexcept {
  if (!detail::supported(level)) return false;
  detail::install(level);
  return true;
}

}  // namespace memstr
