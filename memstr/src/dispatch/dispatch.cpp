#include "dispatch/kernels.hpp"
#include "dispatch/processor.hpp"
#include "memstr/vector_level.hpp"
#include "ops/string_thresholds.hpp"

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

void store_threshold(std::size_t& field, std::size_t value) noexcept {
  __atomic_store_n(&field, value, __ATOMIC_RELAXED);
}

// The level's thresholds are stored before its kernels: a thread that sees
// the new kernels before them, or the old kernels with them, only takes the
// loop or the string instruction at other lengths for a while, which store
// the same bytes.
void install(VectorLevel level) noexcept {
  const StringThresholds thresholds = string_thresholds(level);
  store_threshold(thresholds_in_use.copies.from, thresholds.copies.from);
  store_threshold(thresholds_in_use.copies.below, thresholds.copies.below);
  store_threshold(thresholds_in_use.copy_distance_from, thresholds.copy_distance_from);
  store_threshold(thresholds_in_use.fills.from, thresholds.fills.from);
  store_threshold(thresholds_in_use.fills.below, thresholds.fills.below);
  store_threshold(thresholds_in_use.streaming_footprint, thresholds.streaming_footprint);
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

const char* vector_level_name(VectorLevel level) noexcept {
  switch (level) {
#define MEMSTR_LEVEL_NAME(name) \
  case VectorLevel::name: return #name;
    MEMSTR_VECTOR_LEVELS(MEMSTR_LEVEL_NAME)
#undef MEMSTR_LEVEL_NAME
  }
  return "";
}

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
