// The level fixed when the build is configured (fixed/fixed_level.hpp): the
// routines call its kernels directly, so nothing is chosen on a first call.
// Only where copies and fills run the string instructions is still a
// property of the processor, chosen by an initialiser; calls made before it
// runs take the loops, which store the same bytes.
#include "fixed_level.hpp"
#include "dispatch/install_thresholds.hpp"
#include "memstr/vector_level.hpp"

namespace memstr {
namespace detail {
namespace {

[[gnu::constructor]] void choose_thresholds() noexcept { install_thresholds(fixed_level); }

}  // namespace

constinit StringThresholds thresholds_in_use{};

}  // namespace detail

bool vector_level_is_fixed() noexcept { return true; }

// Whatever the processor: the build's own promise is that it has the level.
VectorLevel best_vector_level() noexcept { return detail::fixed_level; }

bool use_vector_level(VectorLevel level) noexcept {
  if (level != detail::fixed_level) return false;
  detail::install_thresholds(level);
  return true;
}

}  // namespace memstr
