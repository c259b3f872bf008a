// The levels chosen at run time: the first call of any routine picks the
// best level the processor has and installs its kernels.
#include "dispatch/install_thresholds.hpp"
#include "dispatch/kernels.hpp"
#include "dispatch/processor.hpp"
#include "memstr/vector_level.hpp"

namespace memstr {
namespace detail {
namespace {

// Levels of other processor families are never supported here.
bool supported(VectorLevel level) noexcept {
#define MEMSTR_LEVEL_SUPPORTED(name, test) \
  if (level == VectorLevel::name) return test();
  MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_SUPPORTED)
#undef MEMSTR_LEVEL_SUPPORTED
  return false;
}

// Only called for a supported level.
const KernelSet& kernels_of(VectorLevel level) noexcept {
  switch (level) {
#define MEMSTR_LEVEL_SET(name, test) \
  case VectorLevel::name: return name##_kernels;
    MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_SET)
#undef MEMSTR_LEVEL_SET
    default: __builtin_unreachable();
  }
}

// The level's thresholds are stored before its kernels: a thread that sees
// the new kernels before them, or the old kernels with them, only takes the
// loop or the string instruction at other lengths for a while, which store
// the same bytes.
void install(VectorLevel level) noexcept {
  install_thresholds(level);
  const KernelSet& set = kernels_of(level);
#define MEMSTR_INSTALL(name, result, parameters) \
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

// The first call of the kernel that `kernel` picks out of a set: chooses
// and installs the set, then hands its own parameters to the chosen kernel,
// each in its place, as the kernel's type lists them.
template <auto kernel, class Type>
struct OnFirstCall;
template <auto kernel, class Result, class... Parameters>
struct OnFirstCall<kernel, Result(Parameters...) noexcept> {
  static Result call(Parameters... parameters) noexcept {
    return (choose_kernels().*kernel)(parameters...);
  }
};

}  // namespace

// Until the first call installs a level: the loops, streaming from the
// common footprint.
constinit StringThresholds thresholds_in_use{};

#define MEMSTR_FIRST_CALL(name, result, parameters) \
  OnFirstCall<&KernelSet::name, name##_kernel_type>::call,
constinit ActiveKernels active_kernels{MEMSTR_KERNEL_TABLE(MEMSTR_FIRST_CALL)};
#undef MEMSTR_FIRST_CALL

}  // namespace detail

bool vector_level_is_fixed() noexcept { return false; }

// The last level of the family's table the processor has: the first is one
// every processor of the family has.
VectorLevel best_vector_level() noexcept {
  VectorLevel best{};
#define MEMSTR_LEVEL_BEST(name, test) \
  if (detail::test()) best = VectorLevel::name;
  MEMSTR_LEVEL_TABLE(MEMSTR_LEVEL_BEST)
#undef MEMSTR_LEVEL_BEST
  return best;
}

bool use_vector_level(VectorLevel level) noexcept {
  if (!detail::supported(level)) return false;
  detail::install(level);
  return true;
}

}  // namespace memstr
