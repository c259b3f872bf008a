// A processor family without string instructions the kernels use.
#include "dispatch/processor.hpp"

namespace memstr::detail {

bool processor_has_fast_strings() noexcept { return false; }

}  // namespace memstr::detail
